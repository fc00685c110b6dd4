/*
 * Builds the update scene's settings from the game server's and puts the scene in place of the
 * running one.
 */
#include "update/update.h"

#include "engine/scene/Director.h"

updateSettings resolveUpdateSettings(const serverProtocol::settings& gameServer, std::span<const char* const> args,
                                     const std::string& platform, const serverProtocol::envLookup& env) {
    const serverProtocol::settings s = serverProtocol::resolveNamedSettings(gameServer, "UPDATE", "update", args, env);
    // enabled keeps its default of true; a caller that wants no update clears it on the result.
    updateSettings out;
    out.baseUrl = s.scheme + "://" + s.host + ":" + std::to_string(s.port) + HOTUPDATE_PATH;
    out.platform = platform;
    out.appBuild = APP_BUILD;
    return out;
}

std::shared_ptr<UpdateScene> update(eng::Director& director, updateSettings settings, updateServices services,
                                    std::function<void()> appentry) {
    // Only a null layouts is filled in, and services is a copy, so the caller's struct stays
    // unchanged.
    if (!services.layouts) services.layouts = &director.layouts();
    auto scene = UpdateScene::create(std::move(settings), services, std::move(appentry));
    director.replaceScene(scene);
    return scene;
}
