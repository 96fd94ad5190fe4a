/*
 * Keeps a scene node's tree links, active state and components consistent, and tells the runtime
 * when they change. A change of active flag or parent recomputes the effective active state down
 * the subtree, then reports to the runtime only if this node's own effective state flipped.
 * Lookups walk the child lists, and messages go to the node's components through the runtime's
 * hook call.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace ws {

GameObject::GameObject(Runtime& runtime, std::string objectName) : runtime_(runtime) {
    name = std::move(objectName);
    operations_.AddInt("SetActive", [this](int on) { SetActive(on != 0); });
}

GameObject::~GameObject() {
    // Components go first, newest first, while the object is still whole.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Owner and list entry are set before registration, so the runtime receives a component that
    // already belongs to its object.
    ref.owner_ = this;
    components_.push_back(std::move(component));
    runtime_.RegisterComponent(ref);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    // Children keep their own activeSelf_: under a node switched off and on again, a child that
    // was itself off stays off.
    activeInHierarchy_ = parentActive && activeSelf_;
    for (GameObject* child : children_) child->RefreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const bool wasActive = activeInHierarchy_;
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    // Under an inactive parent the effective state stays false, so only the flag is stored and the
    // runtime hears nothing.
    if (wasActive == activeInHierarchy_ || IsDestroyRequested()) return;
    if (activeInHierarchy_)
        runtime_.OnObjectActivated(*this);
    else
        runtime_.OnObjectDeactivated(*this);
}

void GameObject::TouchSubtree() {
    for (GameObject* at = this; at; at = at->parent_) ++at->subtreeVersion_;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (GameObject* at = newParent; at; at = at->parent_)
        if (at == this) return;  // would make a cycle
    // Read before parent_ changes, so the pose written back below is the one held under the old
    // parent.
    const Vec3 worldPosition = transform.Position();
    const Quat worldRotation = transform.Rotation();
    if (parent_) {
        // TouchSubtree climbs through parent_, so the old chain must be touched before the link
        // moves; the later call covers this node and its new ancestors.
        parent_->TouchSubtree();
        std::erase(parent_->children_, this);
    }
    parent_ = newParent;
    TouchSubtree();
    ++runtime_.structureEpoch_;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        transform.SetPosition(worldPosition);
        transform.SetRotation(worldRotation);
    }
    const bool wasActive = activeInHierarchy_;
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (wasActive != activeInHierarchy_ && !IsDestroyRequested()) {
        if (activeInHierarchy_)
            runtime_.OnObjectActivated(*this);
        else
            runtime_.OnObjectDeactivated(*this);
    }
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    // Direct children are compared before any descent, so a direct child wins over a deeper one of
    // the same name.
    for (GameObject* child : children_)
        if (child->name == childName && !child->IsDestroyRequested()) return child;
    for (GameObject* child : children_)
        if (GameObject* found = child->FindChild(childName)) return found;
    return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : at->children_)
            if (child->name == part) next = child;
        at = next;
        // "Canvas/WinPanel/Next" leaves "WinPanel/Next" after the first round; the last part has
        // no slash and empties the path, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

bool GameObject::SendMessage(std::string_view operation, const OpArg& arg) {
    bool handled = false;
    // Handles are collected first because an operation may add or destroy components, which would
    // upset a direct walk of components_.
    std::vector<Handle<Component>> targets;
    for (const auto& component : components_) targets.emplace_back(component.get());
    for (const auto& target : targets) {
        Component* component = target.TryGet();
        if (!component || !component->GetOperations().Has(operation)) continue;
        handled = true;
        const std::string hook(operation);
        runtime_.CallHook(*component, hook.c_str(),
                          [&] { component->GetOperations().Invoke(operation, arg); });
    }
    return handled;
}

}  // namespace ws
