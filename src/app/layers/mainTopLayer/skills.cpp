/*
 * Fills the item buttons of the bar and runs the timed effects of items 5 and 6. placeSkillFaces
 * hangs the faces and, in endless play, keeps the timelines and radial timers that the effect
 * methods use later; those methods check the pointers, so an effect still counts down without its
 * visuals. setSkillUI recomputes the counts and redraws the buttons. A running effect lives in two
 * places, the seconds left in cd5 or cd6 and a flag in the user data's skillEnable, and the host
 * is told of each flag change made here.
 */
#include "app/layers/mainTopLayer.h"

#include <string>

#include "app/MyApp.h"
#include "app/userData/userData.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "host/levelHost.h"

namespace {

constexpr double ENDLESS_EFFECT_SECONDS = 60;
constexpr double TICK_CRUMB = 1e-9;
constexpr const char* IDLE = "Default Timeline";
constexpr const char* RUNNING = "Default Timeline copy";

// Indexed directly by item number, so slot 0 is only a filler.
constexpr const char* FACE_LAYOUT[7] = {"", "but_fire_ball", "but_ice_arrow", "but_magic_wand", "but_falling_star",
                                        "but_magma_ball", "but_eidolon"};

}  // namespace

// Returns a reference into the user data, so assigning to the result changes the stored count. Any
// number outside 1 to 5 lands on item 6; callers must pass a valid item.
int& mainTopLayer::skillCount(int skill) {
    userData& s = m_app.userData();
    switch (skill) {
        case 1: return s.skill1Count;
        case 2: return s.skill2Count;
        case 3: return s.skill3Count;
        case 4: return s.skill4Count;
        case 5: return s.skill5Count;
        default: return s.skill6Count;
    }
}

// Only items 1 to 4 can have free uses. Others give null, so a caller that dereferences without a
// check, as setSkillUI does, must stay within 1 to 4.
int* mainTopLayer::freeUsesOf(int skill) {
    switch (skill) {
        case 1: return &freeSkill1;
        case 2: return &freeSkill2;
        case 3: return &freeSkill3;
        case 4: return &freeSkill4;
        default: return nullptr;
    }
}

void mainTopLayer::placeSkillFaces() {
    const int last = isEndless() ? 6 : 4;
    for (int n = 1; n <= last; ++n) {
        const std::string k = std::to_string(n);
        eng::Node* place = uiBar.find("skillicon" + k);
        if (!place || !place->getParent()) continue;
        eng::ui::LayoutOwner* owner = nullptr;
        // Items 5 and 6 load through owners of their own because skill5Ani and skill6Ani keep
        // pointing at those owners' timelines after this method returns.
        if (n == 5) owner = &skill5Owner;
        else if (n == 6) owner = &skill6Owner;
        else owner = &m_faceOwners[static_cast<size_t>(n - 1)];
        auto face = owner->load(FACE_LAYOUT[n]);
        if (!face) continue;
        face->setPosition(place->getPosition());
        // Order -1 puts the face beneath siblings at order 0, while the timer added below at order
        // 1 lies above them.
        place->getParent()->addChild(face, -1);
        // The face stands in for the bar's plain icon.
        if (eng::Node* icon = uiBar.find("skill" + k + "_icon")) icon->setVisible(false);
        if (n < 5) continue;
        const bool magma = n == 5;
        auto picture = eng::Sprite::createWithSpriteFrameName(magma ? "magma_ball_f0_b.png" : "eidolon_f0_b.png");
        auto timer = eng::ProgressTimer::create(picture);
        timer->setType(eng::ProgressType::Radial);
        timer->setReverseDirection(true);
        timer->setPercentage(0);
        const eng::Vec2 at = place->getPosition();
        timer->setPosition(magma ? eng::Vec2{at.x, at.y + 10} : eng::Vec2{at.x - 4, at.y + 7});
        place->getParent()->addChild(timer, 1);
        owner->timelines().play(IDLE);
        if (magma) {
            skill5Ani = &owner->timelines();
            skill5cd = timer;
        } else {
            skill6Ani = &owner->timelines();
            skill6cd = timer;
        }
    }
}

void mainTopLayer::setSkillUI() {
    userData& s = m_app.userData();
    for (int n = 1; n <= 4; ++n) {
        const std::string id = std::to_string(10000 + n);
        const int freeUses = *freeUsesOf(n);
        // Stays -1 when the item has neither a record nor a free use, which differs from a record
        // that has run down to 0. Both show the buy label.
        int count = -1;
        // Free uses are added to the shown count only, not to the stored amount: 2 owned and 1
        // free give 3. Repeated calls therefore don't add them up.
        if (s.getUserProp().count(id)) count = static_cast<int>(s.getPorpNum(id)) + freeUses;
        else if (freeUses > 0) {
            s.addUserProp(id, 0, 0);
            count = freeUses;
        }
        skillCount(n) = count;
        drawSkillButton(n, count);
    }
    if (!isEndless()) return;
    for (int n = 5; n <= 6; ++n) {
        const std::string id = std::to_string(10000 + n);
        // Items 5 and 6 have no free uses, and a missing record counts as 0 here, not -1.
        const int count = s.getUserProp().count(id) ? static_cast<int>(s.getPorpNum(id)) : 0;
        skillCount(n) = count;
        drawSkillButton(n, count);
    }
}

void mainTopLayer::drawSkillButton(int n, int count) {
    const std::string k = std::to_string(n);
    uiBar.node("skill" + k + "_lock").setVisible(false);
    auto& text = uiBar.get<eng::Label>("skill" + k + "_count");
    text.setString(std::to_string(count));
    text.setColor({255, 255, 255, 255});
    uiBar.node("skill" + k + "_label").setVisible(count > 0);
    uiBar.node("skill" + k + "_buy_label").setVisible(count <= 0);
}

void mainTopLayer::onEnterFrame(double dt) {
    runEndlessEffect(5, dt);
    runEndlessEffect(6, dt);
}

// Counts one effect down by the frame's time and redraws its timer from the seconds left: 15 of 60
// gives 25 percent. On the final tick the value is set to exactly 0 first, so the timer ends
// empty.
void mainTopLayer::runEndlessEffect(int skill, double dt) {
    const bool magma = skill == 5;
    double& left = magma ? cd5 : cd6;
    // An effect that isn't running stops here, so the end of an effect is reported to the host
    // once and not on every later frame.
    if (left <= 0) return;
    left -= dt;
    // Sixty seconds of 1/60 s ticks leave a rounding crumb, not a whole tick: that is the end.
    if (left <= TICK_CRUMB) {
        left = 0;
        userData& s = m_app.userData();
        s.skillEnable[magma ? 0 : 1] = false;
        // The host call takes all three flags together, so the two that didn't change are passed
        // along as they stand.
        if (levelHost* h = host()) h->hostSetSkillEnable(s.skillEnable[0], s.skillEnable[1], s.skillEnable[2]);
        if (eng::ui::TimelinePlayer* face = magma ? skill5Ani : skill6Ani) face->play(IDLE);
    }
    if (eng::ProgressTimer* timer = (magma ? skill5cd : skill6cd).get())
        timer->setPercentage(static_cast<float>(left / ENDLESS_EFFECT_SECONDS * 100));
}

// Sets the flag, informs the host and starts a full minute. Nothing is taken from the item count
// here.
void mainTopLayer::startEndlessSkill(int skill) {
    const bool magma = skill == 5;
    userData& s = m_app.userData();
    s.skillEnable[magma ? 0 : 1] = true;
    if (levelHost* h = host()) h->hostSetSkillEnable(s.skillEnable[0], s.skillEnable[1], s.skillEnable[2]);
    if (eng::ui::TimelinePlayer* face = magma ? skill5Ani : skill6Ani) face->play(RUNNING);
    if (eng::ProgressTimer* timer = (magma ? skill5cd : skill6cd).get()) timer->setPercentage(100);
    (magma ? cd5 : cd6) = ENDLESS_EFFECT_SECONDS;
}

void mainTopLayer::renewMagmaBall() {
    // Burning already (a press, an earlier revive, a booster from the ready popup): only its
    // minute starts again; the host knows the flag.
    if (!m_app.userData().skillEnable[0]) {
        startEndlessSkill(5);
        return;
    }
    // Time is reset, not added: with 20 seconds left the effect gets 60 again, not 80.
    cd5 = ENDLESS_EFFECT_SECONDS;
    if (eng::ProgressTimer* timer = skill5cd.get()) timer->setPercentage(100);
}
