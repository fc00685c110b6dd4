// Hooks of the level scene whose full flows are built elsewhere: the end of a level (loss and
// win popups), the items and the pause menu. Each does the small sound thing until its own file
// (endOfLevel.cpp, items.cpp) takes it over.
#include "app/MyApp.h"
#include "app/levelScenery.h"
#include "app/scenes/MainScene/MainScene.h"
#include "app/scenes/MainMenuScene.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

using namespace board;
using eng::anim::Armature;




void MainScene::showHits() {
    const int combo = m_rules->combo;
    auto show = [this](const std::string& layout, double seconds, std::optional<int> number) {
        eng::ui::LayoutOwner owner;
        auto text = owner.load(layout);
        if (number) owner.get<eng::Label>("label").setString(std::to_string(*number));
        addChild(text, 15);
        eng::NodeRef<eng::Node> ref(text);
        runAction(eng::Sequence::create(eng::Delay::create(seconds), eng::CallFunc::create([ref] {
            if (eng::Node* n = ref.get()) n->removeFromParent();
        })));
    };
    if (combo <= 2) {
        show("text_well_done", 1.3, std::nullopt);
        if (combo == 1) m_app.gameSound().play1Hit();
        return;
    }
    show("ui_hit", 1.0, combo);
    if (combo == 3) m_app.gameSound().play3Hit();
    if (combo == 6) {
        show("text_pretty_cool", 1.3, std::nullopt);
        m_app.gameSound().play6Hit();
    }
}

void MainScene::initRoleAndPet() {
    m_role = levelScenery::addHeroine(m_app.animations(), *this, m_app.director().getVisibleCenter(), 2).get();
    m_pet = levelScenery::addPet(m_app.animations(), m_uiScene, m_app.userData().getConstell()).get();
}

void MainScene::initHelpLayer() { openPopup("itemHelpLayer", 5, nlohmann::json::object(), {}); }


