/*
 * Turns a view name into a running scene. Each views root is joined to the name with a dot, the
 * registry is asked for a factory under that full name, and the view it makes goes into a fresh
 * scene handed to the director. run and enterScene share this path and differ in how a failure
 * comes out: as returned text or as a log line.
 */
#include "packages/mvc/AppBase.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <exception>

ViewBase::ViewBase(AppBase* app, std::string name) : m_app(app), m_viewName(std::move(name)) { setName(m_viewName); }

std::shared_ptr<eng::Scene> ViewBase::showWithScene(eng::Director& director) {
    auto scene = eng::Scene::create();
    // shared_from_this needs a view already owned by a shared_ptr, so this cannot be called from a
    // view's constructor.
    scene->addChild(shared_from_this());
    director.runScene(scene);
    return scene;
}

const viewRegistry::factory* viewRegistry::find(const std::string& fullName) const {
    auto it = m_factories.find(fullName);
    // The pointer leads into the map and stays valid while other factories are added.
    return it == m_factories.end() ? nullptr : &it->second;
}

AppBase::AppBase(eng::Director& director, configOverrides overrides) : m_director(director) {
    if (overrides.defaultSceneName) configs_.defaultSceneName = *overrides.defaultSceneName;
    if (overrides.viewsRoot) configs_.viewsRoot = *overrides.viewsRoot;
    if (overrides.modelsRoot) configs_.modelsRoot = *overrides.modelsRoot;
}

ViewPtr AppBase::createView(const std::string& name, std::string* error) {
    for (const std::string& root : configs_.viewsRoot) {
        const viewRegistry::factory* make = m_views.find(root + "." + name);
        if (!make) continue;
        try {
            // A factory that throws or returns null does not end the search; the next root is
            // tried.
            if (ViewPtr view = (*make)(this, name)) return view;
        } catch (const std::exception& e) {
            eng::log("load view error: {}", e.what());
        }
    }
    std::string roots;
    for (const std::string& root : configs_.viewsRoot) roots += (roots.empty() ? "" : ",") + root;
    std::string text = fmt::format("AppBase:createView() - not found view \"{}\" in search paths \"{}\"", name, roots);
    if (error) *error = text;
    return nullptr;
}

ViewPtr AppBase::enterScene(const std::string& name) {
    std::string error;
    ViewPtr view = createView(name, &error);
    if (!view) {
        eng::log("{}", error);
        return nullptr;
    }
    view->showWithScene(m_director);
    return view;
}

std::optional<std::string> AppBase::run(std::optional<std::string> name) {
    std::string error;
    ViewPtr view = createView(name.value_or(configs_.defaultSceneName), &error);
    if (!view) return error;
    view->showWithScene(m_director);
    return std::nullopt;
}
