/*
 * Turns touches into swaps, aiming and shots. A press in the swap zone swaps, a drag above the
 * shooter shows and turns the sight, and a release there fires; canMove gates the last two.
 */
#include "app/MyApp.h"
#include "app/scenes/MainScene/MainScene.h"

using namespace board;

namespace {

constexpr double AIM_ABOVE = 35;  ///< a touch must be this far above the shooter to aim or fire

}  // namespace

bool MainScene::touchBegan(eng::Vec2 p) {
    const shooterPositions& sp = m_app.userData().shooter;
    // The swap zone covers the shooter and the next-bubble spot.
    const double x0 = sp.SHOOT_POS_X2 - 130, y0 = sp.SHOOT_POS_Y2 - 60;
    // Edges count as inside: with SHOOT_POS_X2 at 300 the zone spans x 170 to 320.
    const bool inZone = p.x >= x0 && p.x <= x0 + 150 && p.y >= y0 && p.y <= y0 + 130;
    if (inZone && m_rules->maySwap()) {
        m_rules->swapBubbles();
        return false;
    }
    return true;
}

void MainScene::touchMoved(eng::Vec2 p) {
    const Point shooter = model().shooterPos();
    if (p.y > shooter.y + AIM_ABOVE && m_rules->canMove) {
        m_sightNode->setVisible(true);
        if (eng::Node* a = m_aim.get()) a->setVisible(true);
        showSight = true;
        const double a = ccpToAngle({p.x - shooter.x, p.y - shooter.y});
        m_sightNode->setRotation(static_cast<float>(-a));
        // An angle of 90 turns the sight to -90 and the arrow to 0, as their pictures rest a
        // quarter turn apart.
        if (eng::Node* arrow = m_aim.get()) arrow->setRotation(static_cast<float>(-a + 90));
        m_sightX = p.x;
        m_sightY = p.y;
    } else {
        touchCancelled();
    }
}

void MainScene::touchEnded(eng::Vec2 p) {
    // Hides the aim first, so it also goes when no shot follows.
    touchCancelled();
    const Point shooter = model().shooterPos();
    if (p.y > shooter.y + AIM_ABOVE && model().shootNum > 0 && m_rules->canMove) m_rules->fire({p.x, p.y});
}

void MainScene::touchCancelled() {
    m_sightNode->setVisible(false);
    if (eng::Node* a = m_aim.get()) a->setVisible(false);
    showSight = false;
}

// Drives the same handlers by event name; other names do nothing.
void MainScene::onTouch(const std::string& event, eng::Vec2 p) {
    if (event == "began") touchBegan(p);
    else if (event == "moved") touchMoved(p);
    else if (event == "ended") touchEnded(p);
    else if (event == "cancelled") touchCancelled();
}
