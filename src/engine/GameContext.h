#pragma once
// What one runtime knows of the game it runs: the scene builders by index, the
// object templates by path, and the services the game installs (the advertising
// service, the kit's rules, ...). Each runtime owns its own context, so two
// runtimes in one process share nothing and a test never resets a global.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace ws {

class Runtime;
class GameObject;

using SceneBuilder = std::function<void(Runtime&)>;
using ObjectTemplate = std::function<void(GameObject& root)>;

class GameContext {
  public:
    GameContext() = default;
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;
    ~GameContext() { ClearServices(); }

    // --- scenes ------------------------------------------------------------
    void RegisterScene(int index, SceneBuilder builder) { scenes_[index] = std::move(builder); }
    bool HasScene(int index) const { return scenes_.contains(index); }
    const SceneBuilder* FindScene(int index) const {
        auto found = scenes_.find(index);
        return found == scenes_.end() ? nullptr : &found->second;
    }

    // --- object templates --------------------------------------------------
    void RegisterTemplate(std::string path, ObjectTemplate build) {
        templates_[std::move(path)] = std::move(build);
    }
    bool HasTemplate(std::string_view path) const { return templates_.find(path) != templates_.end(); }
    const ObjectTemplate* FindTemplate(std::string_view path) const {
        auto found = templates_.find(path);
        return found == templates_.end() ? nullptr : &found->second;
    }

    // --- services, one per type ---------------------------------------------
    // Replaces any service of the same type.
    template <class T>
    T& Install(std::shared_ptr<T> service) {
        T& installed = *service;
        services_[std::type_index(typeid(T))] = std::move(service);
        return installed;
    }
    template <class T>
    T* Find() const {
        auto found = services_.find(std::type_index(typeid(T)));
        return found == services_.end() ? nullptr : static_cast<T*>(found->second.get());
    }
    template <class T>
    T& Get() const {
        if (T* service = Find<T>()) return *service;
        throw std::logic_error(std::string("no service of type ") + typeid(T).name() + " is installed");
    }
    template <class T>
    void Remove() {
        services_.erase(std::type_index(typeid(T)));
    }
    // Services can hold threads that call back into the runtime: the runtime ends them
    // before it takes its own parts down.
    void ClearServices() {
        while (!services_.empty()) services_.erase(services_.begin());
    }

  private:
    std::map<int, SceneBuilder> scenes_;
    std::map<std::string, ObjectTemplate, std::less<>> templates_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace ws
