#pragma once
// A node of the scene tree: name, tag, layer, active flag, transform, children
// and components. Objects are owned by the runtime and created through it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"

namespace ws {

class Component;
class Runtime;

class GameObject final : public Object {
  public:
    GameObject(Runtime& runtime, std::string objectName);
    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{*this};
    // Survives scene loads (set through Runtime::DontDestroyOnLoad).
    bool dontDestroyOnLoad = false;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating disables the subtree's components and stops their timed
    // sequences; activating wakes components that never woke.
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }

    // Changes whenever something below or at this object is added, asked to go or
    // moved in the tree (a child, a component), so what was gathered from the
    // subtree may be kept until it moves on.
    std::uint64_t SubtreeVersion() const { return subtreeVersion_; }

    GameObject* Parent() const { return parent_; }
    const std::vector<GameObject*>& Children() const { return children_; }
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Depth-first search of the subtree below this object (not the object itself).
    GameObject* FindChild(std::string_view childName) const;
    // Path of child names separated by '/', as "Canvas/WinPanel/Next".
    GameObject* FindPath(std::string_view path) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Runs the named operation on every component that has it (and on the object itself).
    bool SendMessage(std::string_view operation, const OpArg& arg = {});
    Runtime& GetRuntime() const { return runtime_; }

  private:
    friend class Runtime;
    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    // This object and every one above it.
    void TouchSubtree();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    Runtime& runtime_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    std::uint64_t subtreeVersion_ = 0;
};

}  // namespace ws

#include "engine/Component.h"

namespace ws {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    ref.hooksAbsent_ = AbsentHooks<T>();
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_)
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyRequested())
            return typed;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& component : components_)
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyRequested())
            out.push_back(typed);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* found : GetComponents<T>()) out.push_back(found);
    for (const GameObject* child : children_) child->CollectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> all;
    CollectInChildren(all, includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> all;
    CollectInChildren(all, includeInactive);
    return all;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* at = this; at; at = at->parent_)
        if (T* found = at->GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace ws

namespace ws {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace ws
