/*
 * Stands in for a world map by stretching a background over the visible area and answering the
 * hub's requests with timers. The callbacks are read when a timer fires, so they may be assigned
 * after the request.
 */
#include "app/scenes/MainMenuScene/hubMapStandIn.h"

#include "app/userData/userData.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

hubMapStandIn::hubMapStandIn(::userData& store) : m_store(store) {
    setName("levelLayer");
    auto sky = eng::Sprite::create("bg_main.png");
    sky->setName("mapBackground");
    sky->setAnchorPoint({0, 0});
    const eng::Size visible = eng::Director::current() ? eng::Director::current()->getVisibleSize() : eng::Size{640, 1136};
    const eng::Size picture = sky->getContentSize();
    // An empty picture would divide by zero. The axes scale separately, so the picture fills the
    // area but may distort.
    if (picture.width > 0 && picture.height > 0)
        sky->setScale(visible.width / picture.width, visible.height / picture.height);
    addChild(sky);
}

std::shared_ptr<hubMapStandIn> hubMapStandIn::create(::userData& store) {
    return std::make_shared<hubMapStandIn>(store);
}

void hubMapStandIn::gotoMyPosition() {
    scheduleOnce(
        "gotoMyPosition",
        [this](double) {
            if (setMypositionBtnEnable) setMypositionBtnEnable(true);
            const auto end = gotoMyPositionEnd;
            if (end) end();
        },
        SCROLL_FRAMES / 60.0);
}

void hubMapStandIn::first() {
    const int next = m_store.getNextLevel();
    const int head = m_store.userInfo.headPos;
    m_store.userInfo.headPos = next;
    m_store.save();
    // With head 5 and next 5 there is no walk. Head 1 with next 1 still walks.
    if (head == next && head != 1) return;
    m_store.curLevel = next;
    scheduleOnce(
        "first",
        [this](double) {
            const auto end = firstEnd;
            if (end) end();
        },
        WALK_SECONDS);
}
