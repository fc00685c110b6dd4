/*
 * Builds a fixed show of renderer features once, in build(), and then lives from callbacks:
 * per-frame updates move the strip and turn the spinner, and a touch listener plays the sound and
 * counts taps. Positions are measured from the horizontal centre and downwards from the top of the
 * visible area. The scene and its callbacks keep raw pointers to nodes, valid while those nodes
 * stay in the tree.
 */
#include "demo/demoScene.h"

#include <cmath>
#include <fmt/format.h>

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace {
// The board's geometry: radius 29, so bubbles sit 58 apart and lines 29 * 1.732 apart.
constexpr float R = 29.0f;
constexpr float LINE_PITCH = R * 1.732f;

std::shared_ptr<eng::Sprite> bubbleSprite(int color) {
    auto body = eng::Sprite::create(fmt::format("#{}.png", color));
    auto shine = eng::Sprite::create("#5.png");
    shine->setPosition(R, R);
    body->addChild(shine, 0, 1);
    return body;
}
}  // namespace

demoScene::demoScene(eng::AudioEngine& audio) : m_audio(audio) {}

std::shared_ptr<demoScene> demoScene::create(eng::AudioEngine& audio) {
    auto scene = std::make_shared<demoScene>(audio);
    scene->build();
    return scene;
}

void demoScene::onEnter() { m_audio.playMusic("music_loop.wav", true); }
void demoScene::onExit() { m_audio.stopMusic(); }

void demoScene::build() {
    const eng::Director* director = eng::Director::current();
    const eng::Size visible = director ? director->getVisibleSize() : eng::Director::DESIGN_SIZE;
    const float cx = visible.width / 2, top = visible.height;
    setContentSize(visible);

    auto backdrop = eng::Sprite::create("bg_main.png");
    backdrop->setAnchorPoint({0, 0});
    // A picture without width cannot be divided by. Each axis is scaled by itself, so the picture
    // may be stretched.
    if (backdrop->getContentSize().width > 0)
        backdrop->setScale(visible.width / backdrop->getContentSize().width,
                           visible.height / backdrop->getContentSize().height);
    addChild(backdrop, -10);

    // Titles: Chinese and Latin, outlined.
    auto title = eng::Label::createWithSystemFont("星座泡泡", "Arial", 64);
    title->setPosition(cx, top - 90);
    title->setTextColor({255, 236, 120});
    title->enableOutline({90, 30, 120}, 3);
    addChild(title);
    auto subtitle = eng::Label::createWithSystemFont("Zodiac Bubbles · 渲染演示", "Arial", 30);
    subtitle->setPosition(cx, top - 150);
    subtitle->setTextColor({220, 230, 255});
    addChild(subtitle);

    // A cluster laid out like the board: 11 slots, odd lines shifted by half a bubble.
    static const char* const PATTERN[] = {
        "00112233440",
        "0112233441",
        "22334400112",
        "3344001122",
        "44001122334",
    };
    auto cluster = eng::Node::create();
    // A full line is 11 * 58 = 638 wide, so starting 320 left of the centre puts it in the middle
    // of a 640 wide screen.
    cluster->setPosition(cx - 320, top - 215);
    addChild(cluster);
    for (int line = 0; line < 5; ++line) {
        const std::string row = PATTERN[line];
        for (size_t slot = 0; slot < row.size(); ++slot) {
            const int color = row[slot] - '0';
            auto b = bubbleSprite(color);
            b->setPosition(R + 2 * R * float(slot) + (line % 2 ? R : 0.0f), -LINE_PITCH * float(line));
            cluster->addChild(b);
            m_bubbles.push_back({b.get(), color});
        }
    }

    // Sparks rising between the cluster and the panel.
    for (float x : {cx - 200, cx, cx + 200}) {
        auto sparks = eng::ParticleNode::create(x == cx ? "demo_sparks" : "demo_sparks_side");
        sparks->setPosition(x, top - 470);
        addChild(sparks);
    }

    // The panel with the score.
    auto panel = eng::NineSlice::create("bg_panel.png", eng::Rect{40, 40, 40, 40});
    panel->setPreferredSize({540, 250});
    panel->setPosition(cx, top - 640);
    addChild(panel);
    auto caption = eng::Label::createWithSystemFont("本关得分  Score", "Arial", 32);
    caption->setTextColor({110, 60, 20});
    caption->setPosition(270, 190);
    panel->addChild(caption);
    auto score = eng::Label::createWithBMFont("digits.fnt", "123450", eng::TextHAlign::Center);
    score->setPosition(270, 120);
    panel->addChild(score);
    auto wrapped = eng::Label::createWithSystemFont("长文本会在面板里自动换行 and long Latin text wraps too.", "Arial", 22,
                                                    {460, 0}, eng::TextHAlign::Center);
    wrapped->setTextColor({90, 70, 50});
    wrapped->setPosition(270, 45);
    panel->addChild(wrapped);

    // Progress: a bar and a radial sweep.
    auto barBack = eng::Sprite::create("btn_blue.png");
    barBack->setOpacity(90);
    barBack->setPosition(cx - 120, top - 840);
    addChild(barBack);
    auto bar = eng::ProgressTimer::create(eng::Sprite::create("btn_orange.png"));
    bar->setType(eng::ProgressType::Bar);
    // Midpoint x 0 with a change rate of {1, 0} fills from the left edge, in width only; the
    // dimmed picture behind shows the remaining 35 percent.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(65);
    bar->setPosition(cx - 120, top - 840);
    addChild(bar);
    auto radial = eng::ProgressTimer::create(eng::Sprite::create("#2.png"));
    radial->setType(eng::ProgressType::Radial);
    radial->setPercentage(70);
    radial->setScale(1.4f);
    radial->setPosition(cx + 170, top - 840);
    addChild(radial);

    // A clipped strip of bubbles scrolling sideways.
    auto stencil = eng::ColorLayer::create({255, 255, 255, 255}, {300, 70});
    stencil->setPosition(cx - 150, top - 960);
    auto clip = eng::ClippingNode::create(stencil);
    addChild(clip);
    auto strip = eng::Node::create();
    // The stencil is 70 high from top - 960, so 35 higher the bubble centres run along its middle.
    strip->setPosition(cx - 150, top - 925);
    clip->addChild(strip);
    for (int i = 0; i < 12; ++i) {
        auto b = bubbleSprite(i % 5);
        b->setPosition(R + 62.0f * float(i), 0);
        strip->addChild(b);
    }
    // Each call moves 1.5 left, whatever the time step. Colours repeat every 5 bubbles, 5 * 62 =
    // 310, so the jump back lands on the same picture: the 207th call reaches 310.5 and returns to
    // x0. Twelve bubbles still fill the 300 wide window at the far end.
    strip->scheduleUpdate([s = strip.get(), x0 = cx - 150](double) {
        float x = s->getPositionX() - 1.5f;
        if (x < x0 - 310) x = x0;
        s->setPositionX(x);
    });

    // A spinning, tinted, flipped bubble: full affine transforms.
    auto spinner = bubbleSprite(1);
    spinner->setPosition(cx + 230, top - 60);
    spinner->setColor({255, 170, 200});
    spinner->setScale(1.2f, 0.9f);
    spinner->setFlippedX(true);
    // Scaled by dt, unlike the strip: 90 degrees a second, a full turn in 4 seconds at any frame
    // rate.
    spinner->scheduleUpdate([s = spinner.get()](double dt) { s->setRotation(s->getRotation() + float(90 * dt)); });
    addChild(spinner);

    // The button: tap to hear a sound.
    auto button = eng::Sprite::create("btn_green.png");
    // On the 1136 high design screen top - 1050 is 86, so the floor of 140 applies; above a height
    // of 1190 the offset takes over.
    button->setPosition(cx, std::max(140.0f, top - 1050));
    auto label = eng::Label::createWithSystemFont("播放 Play", "Arial", 36);
    label->enableOutline({20, 80, 20}, 2);
    label->setPosition(120, 52);
    button->addChild(label);
    auto taps = eng::Label::createWithSystemFont("点按按钮播放声音", "Arial", 22);
    taps->setPosition(cx, button->getPositionY() - 75);
    taps->setTextColor({230, 230, 255});
    addChild(taps);
    m_tapLabel = taps.get();
    auto listener = std::make_shared<eng::TouchListener>();
    listener->swallow = true;
    eng::Sprite* b = button.get();
    // Returning true claims the touch and so leads to onEnded or onCancelled, which undo the
    // shrink; a miss returns false and changes nothing.
    listener->onBegan = [b](const eng::Touch& t) {
        if (!b->hitTest(t.location)) return false;
        b->setScale(0.94f);
        return true;
    };
    listener->onEnded = [this, b](const eng::Touch& t) {
        // Full size comes back first, so the hit test measures the unshrunk button, and a release
        // outside it still restores the look, without sound or count.
        b->setScale(1.0f);
        if (!b->hitTest(t.location)) return;
        m_audio.playEffect("pop.wav");
        ++m_taps;
        m_tapLabel->setString("播放次数 taps: " + std::to_string(m_taps));
    };
    listener->onCancelled = [b](const eng::Touch&) { b->setScale(1.0f); };
    button->addTouchListener(listener);
    addChild(button);
    m_button = button.get();
}
