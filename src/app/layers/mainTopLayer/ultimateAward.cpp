// The endless award board on the top HUD: a cleared palace's board, and what follows its close.
#include "app/layers/mainTopLayer.h"

#include "app/MyApp.h"
#include "app/layers/ultimateAwardLayer.h"
#include "app/layers/zOrder.h"
#include "app/popupFactory.h"
#include "app/umengTool.h"
#include "host/levelHost.h"

void mainTopLayer::showUltimateAward(int stage) {
    // The host has stopped the palace itself; the board only keeps the aim still meanwhile.
    popupSlots slots;
    eng::NodeRef<mainTopLayer> self(this);
    slots.closed = [self] {
        if (mainTopLayer* top = self.get()) top->showUltimateAwardEnd();
    };
    m_app.popups().open("ultimateAwardLayer", *this, zOrder::HUD_AWARD_BOARD,
                        {{"stage", stage}, {"form", ultimateAwardLayer::CLEARED_FORM}}, std::move(slots));
    canMove = false;
}

void mainTopLayer::showUltimateAwardEnd() {
    setSkillUI();  // the award may hold skill items
    const int finished = ultimateStage;
    m_app.umengTool().recordFinshLevel(ultimateRecordName(finished));
    if (ultimateAwardLayer::endsRun(ultimateStage, ultimateLevelCount)) {
        showUltimateWinLayer();
    } else {
        m_app.umengTool().recordStarLevel(ultimateRecordName(finished + 1));
        if (levelHost* h = host()) h->hostNextUltimate();
    }
    canMove = true;
}
