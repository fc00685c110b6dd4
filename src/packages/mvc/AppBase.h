#pragma once
#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Director;
class Scene;
}  // namespace eng

class AppBase;

/// The framework's view base: a node made with the application object and its name, which
/// builds itself in onCreate and shows itself in a new scene that replaces the running one.
/// The cover scene and the hub derive from it.
class ViewBase : public eng::Node {
public:
    /// `app` is the application object that makes the view; it may be null.
    ViewBase(AppBase* app, std::string name);

    AppBase* getApp() const { return m_app; }
    const std::string& getViewName() const { return m_viewName; }

    /// The creation hook; the factory runs it right after construction.
    virtual void onCreate() {}

    /// Puts this view into a new scene and lets that scene replace the running one (or run
    /// first). Returns the scene.
    std::shared_ptr<eng::Scene> showWithScene(eng::Director& director);

    /// Makes a view of type T and runs its creation hook.
    template <class T, class... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        auto view = std::make_shared<T>(std::forward<Args>(args)...);
        view->onCreate();
        return view;
    }

private:
    AppBase* m_app;
    std::string m_viewName;
};

using ViewPtr = std::shared_ptr<ViewBase>;

/// The view factories by full module name ("app.scenes.LoadGameScene"). Filled explicitly
/// at start-up; nothing registers itself behind the program's back.
class viewRegistry {
public:
    using factory = std::function<ViewPtr(AppBase* app, const std::string& name)>;

    void add(std::string fullName, factory make) { m_factories[std::move(fullName)] = std::move(make); }
    const factory* find(const std::string& fullName) const;

private:
    std::map<std::string, factory> m_factories;
};

/// The application base. Views are looked up by name under the roots of `viewsRoot`; the
/// first view is `defaultSceneName`.
class AppBase {
public:
    struct configs {
        std::string defaultSceneName = "LoadGameScene";
        std::vector<std::string> viewsRoot{"app.scenes"};
        std::vector<std::string> modelsRoot{"app.models"};  ///< kept; nothing reads it
    };
    /// Entries given to the constructor replace the defaults one by one.
    struct configOverrides {
        std::optional<std::string> defaultSceneName;
        std::optional<std::vector<std::string>> viewsRoot;
        std::optional<std::vector<std::string>> modelsRoot;
    };

    /// Sets configs_. A derived class runs onCreate at the end of its own constructor, since
    /// the base cannot call into a class that is not built yet.
    AppBase(eng::Director& director, configOverrides overrides = {});
    virtual ~AppBase() = default;
    AppBase(const AppBase&) = delete;
    AppBase& operator=(const AppBase&) = delete;

    /// enterScene(name), or the default scene when name is absent. The error text of a view
    /// that cannot be made, or nothing.
    std::optional<std::string> run(std::optional<std::string> name = std::nullopt);

    /// Makes the view and shows it in a new scene that replaces the running one. Returns the
    /// view, or null (the error is logged) when no root holds it.
    ViewPtr enterScene(const std::string& name);

    /// A new view of that name, made with this application object. On failure, nothing, with
    /// error set to the not-found text.
    ViewPtr createView(const std::string& name, std::string* error = nullptr);

    /// The creation hook; empty here.
    virtual void onCreate() {}

    const configs& getConfigs() const { return configs_; }
    viewRegistry& views() { return m_views; }
    eng::Director& director() { return m_director; }

protected:
    configs configs_;

private:
    eng::Director& m_director;
    viewRegistry m_views;
};
