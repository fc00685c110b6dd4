// The hub's two chains of automatic steps as one state machine: the entry chain (scroll, map
// story, head walk, ready popup) and the second chain (sign choice, privileges, gift offer,
// compensation gift, rate prompt), which always ends by running the entry chain again.
#include "app/scenes/MainMenuScene.h"

#include "app/MyApp.h"
#include "app/layers/zOrder.h"
#include "app/layers/levelNewLayer.h"

namespace {
// Offset between a level number and its key in the talkTip table: the map story of level 5 is
// looked up under 10005.
constexpr int STORY_LEVEL_ID = 10000;
// Index of the group of lines within a level's story entry that is played on the map.
constexpr int MAP_STORY_MOMENT = 0;
constexpr int SECOND_GIFT_PACK = 20015;
constexpr int LATER_GIFT_PACK = 20016;
constexpr int COMPENSATION_STYLE = 3;
constexpr int RATE_HEAD = 12;
constexpr int RATE_LEVEL = 13;
}  // namespace

// The switch has no default, so a compiler can warn when a new step lacks a name. The "?" after it
// is reached only by a value outside the enum.
const char* MainMenuScene::stepName(step s) {
    switch (s) {
        case step::gotoMyPosition: return "gotoMyPosition";
        case step::gotoMyPositionEnd: return "gotoMyPositionEnd";
        case step::newGiftEnd: return "newGiftEnd";
        case step::showStory: return "showStory";
        case step::showStoryEnd: return "showStoryEnd";
        case step::roleMoveNext: return "roleMoveNext";
        case step::initReadyLayer: return "initReadyLayer";
        case step::readylayerClosed: return "readylayerClosed";
        case step::showSignViewEnd: return "showSignViewEnd";
        case step::initConstellLayer: return "initConstellLayer";
        case step::showConstellEnd: return "showConstellEnd";
        case step::showConstellPower: return "showConstellPower";
        case step::showRadomRMBGift: return "showRadomRMBGift";
        case step::showRadomRMBGift2: return "showRadomRMBGift2";
        case step::showConstellPowerEnd: return "showConstellPowerEnd";
        case step::showSorryGiftLayer: return "showSorryGiftLayer";
        case step::showSorryGiftLayerEnd: return "showSorryGiftLayerEnd";
        case step::initNoviciateLayer: return "initNoviciateLayer";
        case step::showNoviciateEnd: return "showNoviciateEnd";
        case step::comment: return "comment";
        case step::commentEnd: return "commentEnd";
    }
    return "?";
}

// Steps that needn't wait call go again from inside their case, so one call can run a long stretch
// of the chain. With enterGame false, gotoMyPosition runs on through gotoMyPositionEnd and
// newGiftEnd to showStory before it returns. Code placed after such a call would therefore run
// after the later steps.
void MainMenuScene::go(step s) {
    // Noted before the step runs; otherwise nested calls would put the later steps ahead of the
    // one that started them.
    m_steps.push_back(s);
    ::userData& store = app().userData();
    const bool review = store.appRevew == 1;
    // A step that opens a popup hands it the next step; `next` is that step as a slot.
    auto next = [this](step n) { return bind([this, n] { go(n); }); };

    switch (s) {
        // ---- the entry chain ----
        case step::gotoMyPosition:
            if (store.enterGame && m_map) {
                // The callback is in place before the scroll starts, so a scroll that ends at once
                // still leads on to the next step.
                m_map->gotoMyPositionEnd = next(step::gotoMyPositionEnd);
                setMypositionBtnEnable(false);
                m_map->gotoMyPosition();
            } else {
                go(step::gotoMyPositionEnd);
            }
            return;
        case step::gotoMyPositionEnd:
            // Cleared after the first arrival. When the second chain later returns to
            // gotoMyPosition the scroll is skipped, and showConstellPower, which tests the same
            // flag, no longer opens the privileges.
            store.enterGame = false;
            go(step::newGiftEnd);
            return;
        case step::newGiftEnd:
            updateShowView();
            go(step::showStory);
            return;
        case step::showStory: {
            record("autoShowStory");
            // The lookup may find nothing, so the condition below compares the iterator with end()
            // before it reads the entry. The story plays if the level's levelData is -1 and the
            // entry has lines for the map; otherwise the chain goes straight on.
            const auto story = store.tables.talkTip.find(store.curLevel + STORY_LEVEL_ID);
            if (store.userInfo.levelData[store.curLevel] == -1 && story != store.tables.talkTip.end() &&
                !story->second[MAP_STORY_MOMENT].empty()) {
                // The popup takes its arguments as JSON, so each story line is turned into an
                // object with its text and propId.
                nlohmann::json lines = nlohmann::json::array();
                for (const storyLine& line : story->second[MAP_STORY_MOMENT])
                    lines.push_back({{"tipText", line.tipText}, {"propId", line.propId}});
                popupSlots slots;
                slots.close = next(step::showStoryEnd);
                open("talkLayer", zOrder::STORY_DIALOG, {{"lines", lines}}, slots);
            } else {
                go(step::showStoryEnd);
            }
            return;
        }
        case step::showStoryEnd:
            go(step::roleMoveNext);
            return;
        case step::roleMoveNext:
            // The chain ends here when the head already stands on the next level.
            if (!m_map) return;
            // Set before first() is called, for the same reason as the scroll's callback: the end
            // of the walk must find the step that opens the ready popup.
            m_map->firstEnd = next(step::initReadyLayer);
            m_map->first();
            return;
        case step::initReadyLayer:
            // The entry chain can run again while a ready popup is still open, for instance at the
            // end of the second chain. The flag then stops the step before it records or opens a
            // second one; readylayerClosed clears it.
            if (readyOpen) return;
            readyOpen = true;
            record("autoShowReady");
            openReady();
            return;
        case step::readylayerClosed:
            readyOpen = false;
            return;

        // ---- the second chain ----
        case step::showSignViewEnd:
            go(step::initConstellLayer);
            return;
        case step::initConstellLayer:
            record("autoShowConstell");
            // The choice is offered while no sign is stored. With one stored, the chain passes on
            // without a popup, although "autoShowConstell" has been recorded in both cases.
            if (!store.getConstell()) {
                popupSlots slots;
                slots.close = next(step::showConstellEnd);
                open("constellLayer", zOrder::NOTICE, {}, slots);
            } else {
                go(step::showConstellEnd);
            }
            return;
        case step::showConstellEnd:
            go(step::showConstellPower);
            return;
        case step::showConstellPower:
            record("autoShowPower");
            if (store.enterGame) {
                popupSlots slots;
                // In review mode the privileges stay open while the chain goes on.
                if (!review) slots.close = next(step::showRadomRMBGift2);
                open("afficheLayer", zOrder::NOTICE, {}, slots);
                // The popup got no close slot in review mode, so the chain has to be moved on
                // here. With both a slot and this call, the rest of the chain would run twice.
                if (review) go(step::showConstellPowerEnd);
            } else {
                go(step::showConstellPowerEnd);
            }
            return;
        case step::showRadomRMBGift:
        case step::showRadomRMBGift2: {
            // The two differ only in whether the offer is recorded before the review test.
            if (s == step::showRadomRMBGift2) record("autoShowRMBGift");
            if (review) {
                go(step::showConstellPowerEnd);
                return;
            }
            if (s == step::showRadomRMBGift) record("autoShowRMBGift");
            popupSlots slots;
            // The two slots do different jobs: update redraws the counters while the offer is
            // open, and close moves the chain on.
            slots.update = slot(&MainMenuScene::updateShowView);
            slots.close = next(step::showConstellPowerEnd);
            const int pack = store.getIsBuyGift2() ? SECOND_GIFT_PACK : LATER_GIFT_PACK;
            open("giftCommonLayer", zOrder::OFFER, {{"packId", pack}}, slots);
            return;
        }
        case step::showConstellPowerEnd:
            go(step::showSorryGiftLayer);
            return;
        case step::showSorryGiftLayer:
            // The popup appears when getIsShowMendGift is true, and the chain then waits for it to
            // close; otherwise it goes on at once.
            if (store.getIsShowMendGift()) {
                popupSlots slots;
                slots.close = next(step::showSorryGiftLayerEnd);
                open("noviciateLayer", zOrder::OFFER, {{"style", COMPENSATION_STYLE}}, slots);
            } else {
                go(step::showSorryGiftLayerEnd);
            }
            return;
        case step::showSorryGiftLayerEnd:
            go(step::initNoviciateLayer);
            return;
        // This step opens nothing: it records its id and passes on.
        case step::initNoviciateLayer:
            record("autoShowNewGift");
            go(step::showNoviciateEnd);
            return;
        case step::showNoviciateEnd:
            updateShowView();
            go(step::comment);
            return;
        case step::comment:
            // Four conditions must hold together: an iOS host, review mode, the head on 12 and a
            // levelData of -1 for level 13. If the head is on 11, or level 13 has another value,
            // the chain goes on without the prompt.
            if (app().host().isIos() && review && store.userInfo.headPos == RATE_HEAD &&
                store.userInfo.levelData[RATE_LEVEL] == -1) {
                popupSlots slots;
                slots.closed = next(step::commentEnd);
                open("commentLayer", zOrder::FEATURE_DIALOG, {}, slots);
            } else {
                go(step::commentEnd);
            }
            return;
        case step::commentEnd:
            // Joins the two chains without making an endless loop, since no step of the entry
            // chain leads into the second one: it ends at the head's walk or at the ready popup.
            go(step::gotoMyPosition);
            return;
    }
}

// The close slot is what clears readyOpen. Without it the flag would stay set, and initReadyLayer
// would refuse to open another ready popup on this hub.
void MainMenuScene::openReady() {
    popupSlots slots;
    slots.close = slot(&MainMenuScene::readylayerClosed);
    slots.updateUI = slot(&MainMenuScene::updateShowView);
    open("readyLayer", zOrder::READY_POPUP, {}, slots);
}
