// Each layout of the level's end and start popups drawn alone offscreen: it reads cleanly in
// strict form, every picture it names exists, and its picture ("look_<layout>.png" in the build
// folder) is left for a person to look at.
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutOwner.h"

#include <algorithm>

namespace {

TEST(LayoutLook, EveryLayoutReadsAndDraws) {
    eng::Director director;
    auto& files = director.files();
    for (const char* folder : {"res/ui/", "res/images/ui/", "res/images/fonts/", "res/images/user_head/"}) {
        const auto& have = files.searchFolders();
        if (std::find(have.begin(), have.end(), folder) == have.end()) files.addSearchFolder(folder);
    }
    eng::RenderAssets assets;
    assets.install(director);
    ASSERT_TRUE(assets.frames.addSheet("shop_icons"));
    for (const char* name : {"ui_ready", "ui_win", "ui_w_restore", "ui_w_shop_window", "ui_new_confirm",
                             "ui_ready_pop_anim", "ui_w_restore_tag_anim", "tutorial_hand", "icon_fire_ball",
                             "icon_ice_arrow", "icon_magic_wand", "icon_falling_star", "icon_magma_ball",
                             "icon_eidolon", "icon_step_plus"}) {
        SCOPED_TRACE(name);
        auto scene = eng::Scene::create();
        auto bg = eng::Sprite::create("bg_main.png");
        bg->setAnchorPoint({0, 0});
        scene->addChild(bg, -1);
        eng::ui::LayoutOwner owner(name);
        auto root = owner.load(name);
        EXPECT_FALSE(owner.getError()) << owner.getError()->message;
        if (root->getContentSize().width == 0) root->setPosition({320, 568});
        scene->addChild(root);
        director.runScene(scene);
        for (int i = 0; i < 40; ++i) director.step();
        std::string error;
        EXPECT_TRUE(eng::saveScreenshot(*scene, assets, director.getVisibleSize(), 640, 1136,
                                        std::string("look_") + name + ".png", &error))
            << error;
    }
}

}  // namespace
