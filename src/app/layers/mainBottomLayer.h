#pragma once
#include "engine/anim/Armature.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutOwner.h"
#include "engine/ui/TimelinePlayer.h"

#include <array>
#include <memory>
#include <string>

class MyApp;

/// The lower layer of the level HUD on the host level scene, beneath the board and the top HUD:
/// the level's background picture (with the meteor on the first one), the fever rainbow, the
/// five pocket score labels, the shots counter, the launcher's aim arrow, the heroine (not in
/// the endless mode) and the player's zodiac pet. The host drives it through the bridge
/// functions of `MyApp`; it never calls the host. Created by `addUILayer` and owned by the
/// running scene, at zOrder::BOTTOM_HUD.
class mainBottomLayer : public eng::Layer {
public:
    /// Builds the layer for the level in `curLevel` (the endless mode at ULTIMATE_LEVEL).
    static std::shared_ptr<mainBottomLayer> create(MyApp& app);

    explicit mainBottomLayer(MyApp& app);
    mainBottomLayer(const mainBottomLayer&) = delete;
    mainBottomLayer& operator=(const mainBottomLayer&) = delete;

    // ---- what the bridge forwards ----

    /// Shots left: the normal counter above 5, the red one for the last five (each of those
    /// also pulses "step_over"); the normal one whatever n once the level is won; "无限" in the
    /// endless mode.
    void setShootNum(int n);
    /// False marks the level won for the shots counter; true changes nothing.
    void setRedShootNumVisible(bool visible);
    /// Fever on (rainbow, cues, doubled pocket values) or off.
    void setFever(bool on);
    /// Moves the five pocket labels 50 up (true) or down (false) in 0.3 s; moves add up.
    void showSpringScore(bool up);
    /// Shows or hides the aim arrow.
    void setAimVisible(bool visible);
    /// Turns the aim arrow, in degrees clockwise.
    void setAimAngle(double degrees);
    /// Plays a movement of the heroine; nothing in the endless mode (she is not there).
    void rolePlay(const std::string& movement);
    /// Plays a movement of the pet; nothing while the player has no sign (no pet).
    void petPlay(const std::string& movement);

    // ---- construction steps ----

    /// The background "sence_0<n>.jpg" (or "sence_01.jpg"), centred beneath the rainbow; the
    /// meteor for n = 1.
    void createBg(int n);
    void playEffect();
    /// Writes the pocket values, doubled while fever is on.
    void setSpringScore();
    void initRoleAndPet();

    /// True on the endless mode's HUD.
    bool isEndless() const { return m_endless; }
    /// The scene layout "ui_scene" (named nodes, for tests and the host).
    eng::ui::LayoutOwner& sceneLayout() { return m_scene; }

    // ---- fields ----
    eng::NodeRef<eng::Node> feverLayer;                 ///< "effect_rainbow"
    std::shared_ptr<eng::ui::TimelinePlayer> feverAni;  ///< its timelines
    std::shared_ptr<eng::ui::TimelinePlayer> stepAni;   ///< the timelines of "ui_scene"
    std::array<eng::NodeRef<eng::Label>, 5> springScore;  ///< pockets 1..5, left to right
    bool fever = false;
    eng::NodeRef<eng::Node> petPic;  ///< the pet's place in "ui_scene"
    eng::NodeRef<eng::Node> aim;
    eng::NodeRef<eng::Label> shootNumLabel;   ///< `number_shoot`
    eng::NodeRef<eng::Label> shootNumLabel2;  ///< `number_shoot2`, red, for the last shots
    bool win = false;
    eng::NodeRef<eng::anim::Armature> role;  ///< the heroine, normal levels only
    eng::NodeRef<eng::anim::Armature> pet;   ///< the sign's pet, when the player has a sign
    eng::NodeRef<eng::Node> meteor;

private:
    MyApp& m_app;
    bool m_endless = false;
    eng::ui::LayoutOwner m_rainbow{"rainbow"};
    eng::ui::LayoutOwner m_scene{"ui_scene"};
    eng::NodeRef<eng::Node> m_sceneRoot;
    eng::NodeRef<eng::Node> m_redBack;  ///< the red counter's back, shown with it
};
