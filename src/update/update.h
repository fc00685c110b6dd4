#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "app/serverProtocol.h"
#include "update/UpdateScene.h"

namespace eng {
class Director;
}

/// The application's own build number; a fresh install's list carries it, and content made for
/// a newer build asks for a newer application instead of installing.
inline constexpr const char* APP_BUILD = "10";

/// The update folder's path on the update server.
inline constexpr const char* HOTUPDATE_PATH = "/vantryDbWeb/update/build10/";

/// Where the update server is: the game server's host by default, then BUBBLE_UPDATE_SCHEME /
/// _HOST / _PORT and --update-scheme / --update-host / --update-port.
updateSettings resolveUpdateSettings(const serverProtocol::settings& gameServer, std::span<const char* const> args,
                                     const std::string& platform,
                                     const serverProtocol::envLookup& env = serverProtocol::processEnv);

/// The `update` entry: builds the update scene and runs it in place of the running scene.
/// `appentry` starts the game when the update is done (or skipped).
std::shared_ptr<UpdateScene> update(eng::Director& director, updateSettings settings, updateServices services,
                                    std::function<void()> appentry);
