/*
 * Builds the lower HUD once in the constructor and afterwards only changes what is already there.
 * The constructor loads the two layouts, keeps handles to the nodes and timelines that later calls
 * need, then adds the background, heroine and pet. The setters work through those handles and test
 * them first, so a call for a piece that is absent does nothing. `m_endless`, fixed at creation,
 * picks the counter's text and leaves the heroine out, while `fever` and `win` carry state from
 * one call to the next.
 */
#include "app/layers/mainBottomLayer.h"

#include "app/MyApp.h"
#include "app/levelScenery.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int LAST_SHOTS = 5;  ///< from here down the red counter shows
constexpr float SPRING_RISE = 50;
constexpr double SPRING_SECONDS = 0.3;
constexpr int Z_BACKGROUND = -2;
constexpr int Z_EFFECT = -1;
constexpr int Z_SCENE = 1;
constexpr int Z_POCKET_LABELS = 2;
constexpr int Z_HEROINE = 2;

}  // namespace

std::shared_ptr<mainBottomLayer> mainBottomLayer::create(MyApp& app) { return std::make_shared<mainBottomLayer>(app); }

mainBottomLayer::mainBottomLayer(MyApp& app) : m_app(app) {
    userData& store = app.userData();
    // Decided before anything is built, because the red line, the counter, the background and the
    // heroine below all depend on it.
    m_endless = store.curLevel == ULTIMATE_LEVEL;
    app.addSpriteSheet("level_ui");
    app.addSpriteSheet("bottom_hud");
    const eng::Vec2 c = app.director().getVisibleCenter();
    const eng::Vec2 o = levelScenery::designOrigin(c);

    auto rainbow = m_rainbow.load("effect_rainbow");
    rainbow->setPosition(o);
    rainbow->setVisible(false);
    addChild(rainbow, Z_EFFECT);
    feverLayer = rainbow;
    feverAni = m_rainbow.sharedTimelines();

    auto scene = m_scene.load("ui_scene");
    scene->setPosition(o);
    addChild(scene, Z_SCENE);
    m_sceneRoot = scene;
    stepAni = m_scene.sharedTimelines();
    m_scene.node("red_line_1").setVisible(m_endless);
    m_scene.node("shoot_counter").setVisible(true);

    for (std::size_t i = 0; i < 5; ++i) {
        const levelScenery::pocketLabelPlace& at = levelScenery::POCKET_LABELS[i];
        // The text "1000" is only a start value; setSpringScore replaces it before the constructor
        // ends.
        auto l = eng::Label::createWithBMFont("font_fountain_score.fnt", "1000", eng::TextHAlign::Center);
        // `at.x` counts from the left edge of a 640-wide area centred on the screen: with c.x =
        // 360 and at.x = 100 the label stands at 360 - 320 + 100 = 140. The height counts from the
        // design origin.
        l->setPosition({c.x - 320 + at.x, o.y + at.y});
        l->setScale(at.scale);
        addChild(l, Z_POCKET_LABELS);
        springScore[i] = l;
    }

    petPic = &m_scene.node("pet");
    fever = false;
    setSpringScore();
    // The arrow is the third child of tag 100 down from the root: the shooter, its pivot, the arrow.
    eng::Node* a = scene->getChildByTag(100);
    // A missing step leaves `a` null and the rest of the walk is skipped, so an incomplete layout
    // ends in the log branch with `aim` empty.
    a = a ? a->getChildByTag(100) : nullptr;
    a = a ? a->getChildByTag(100) : nullptr;
    if (a) {
        a->setVisible(false);
        aim = a;
    } else {
        eng::log("mainBottomLayer: ui_scene has no aim arrow under tag 100");
    }
    shootNumLabel = &m_scene.get<eng::Label>("number_shoot");
    shootNumLabel2 = &m_scene.get<eng::Label>("number_shoot2");
    m_redBack = &m_scene.node("shoot_counter_red");

    if (m_endless) {
        createBg(1);
        // Shots never run out there, and the host sends no count: the counter says so itself.
        setShootNum(0);
    } else {
        const levelInfo* row = store.getLevelInfo(store.curLevel);
        // A level without a row falls back to picture 1 and so also gets the meteor, which
        // createBg ties to that number.
        createBg(row ? row->bgPng : 1);
    }
    initRoleAndPet();
}

void mainBottomLayer::createBg(int n) {
    const std::string picture = levelScenery::backgroundPicture(m_app.files(), n);
    auto bg = eng::Sprite::create(picture);
    eng::Director& d = m_app.director();
    bg->setPosition(d.getVisibleCenter());
    // One factor for both axes, taken from the width alone: a design width of 720 gives 720 / 640
    // = 1.125.
    bg->setScale(d.getDesignSize().width / 640.0f);
    addChild(bg, Z_BACKGROUND);
    if (n == 1) playEffect();
}

void mainBottomLayer::playEffect() {
    auto m = levelScenery::meteorEffect::create(m_app.animations(), m_app.director().getVisibleCenter(), m_app.random().next());
    addChild(m, Z_EFFECT);
    meteor = m.get();
}

void mainBottomLayer::setSpringScore() {
    // pocketScore numbers pockets from 1, so label 0 asks for pocket 1.
    for (std::size_t i = 0; i < springScore.size(); ++i) {
        if (eng::Label* l = springScore[i].get())
            l->setString(std::to_string(levelScenery::pocketScore(static_cast<int>(i) + 1, fever)));
    }
}

void mainBottomLayer::initRoleAndPet() {
    if (!m_endless) role = levelScenery::addHeroine(m_app.animations(), *this, m_app.director().getVisibleCenter(), Z_HEROINE);
    pet = levelScenery::addPet(m_app.animations(), m_scene, m_app.userData().getConstell());
}

void mainBottomLayer::setShootNum(int n) {
    eng::Label* normal = shootNumLabel.get();
    eng::Label* red = shootNumLabel2.get();
    auto showRed = [&](bool on) {
        if (normal) normal->setVisible(!on);
        if (red) red->setVisible(on);
        if (eng::Node* back = m_redBack.get()) back->setVisible(on);
    };
    if (m_endless) {
        showRed(false);
        if (normal) normal->setString("无限");
        return;
    }
    // Before the win, 6 shows the normal counter, 5 turns it red and pulses, and 0 stays red
    // without a pulse.
    showRed(n <= LAST_SHOTS && !win);
    const std::string text = std::to_string(n);
    // Both labels get the text, the hidden one too, so a switch between them cannot bring up an
    // old number.
    if (normal) normal->setString(text);
    if (red) red->setString(text);
    if (n >= 1 && n <= LAST_SHOTS && stepAni) stepAni->play("step_over");
}

void mainBottomLayer::setRedShootNumVisible(bool visible) {
    // Only the flag changes here; a red counter already on screen stays until the next
    // setShootNum.
    if (!visible) win = true;
}

void mainBottomLayer::setFever(bool on) {
    // Stored first, because setSpringScore at the end reads it to choose the values.
    fever = on;
    gameSound& sound = m_app.gameSound();
    if (on) {
        if (eng::Node* f = feverLayer.get()) f->setVisible(true);
        sound.playFever();
        sound.playStillFever();
        if (feverAni) feverAni->play("loop2");
    } else {
        // The rainbow node stays visible while "out" plays; hiding it here would cut that
        // animation off.
        if (feverAni) feverAni->play("out");
        sound.stopFeit2();
    }
    setSpringScore();
}

void mainBottomLayer::showSpringScore(bool up) {
    // No up or down state is kept: two calls with true leave the labels 100 above their place, and
    // it takes two with false to bring them back.
    const float dy = up ? SPRING_RISE : -SPRING_RISE;
    for (auto& ref : springScore) {
        if (eng::Label* l = ref.get()) l->runAction(eng::EaseSineOut::create(eng::MoveBy::create(SPRING_SECONDS, {0, dy})));
    }
}

void mainBottomLayer::setAimVisible(bool visible) {
    if (eng::Node* a = aim.get()) a->setVisible(visible);
}

void mainBottomLayer::setAimAngle(double degrees) {
    if (eng::Node* a = aim.get()) a->setRotation(static_cast<float>(degrees));
}

void mainBottomLayer::rolePlay(const std::string& movement) {
    if (m_endless) return;
    if (eng::anim::Armature* r = role.get()) r->play(movement);
}

void mainBottomLayer::petPlay(const std::string& movement) {
    if (eng::anim::Armature* p = pet.get()) p->play(movement);
}
