#pragma once
// A behaviour attached to a game object. The runtime calls the lifecycle hooks in
// the order the design fixes; every call runs inside the callback guard.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/Object.h"
#include "engine/Sequence.h"

namespace ws {

class GameObject;
class Transform;
class Collider;
class Collider2D;
struct Collision;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that does not override these is never called for them (see AbsentHooks).
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool IsEnabled() const { return enabled_; }
    // Disabling stops updates (OnDisable runs) but leaves timed sequences running.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Starts a timed sequence owned by this component; its first step runs now.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    template <class T>
    T* GetComponent() const;

  protected:
    // Registers a public operation under its name, e.g. Bind("OnWinNext", &GameplayControl::OnWinNext).
    template <class Self>
    void Bind(std::string name, void (Self::*method)());
    template <class Self>
    void Bind(std::string name, void (Self::*method)(int));
    template <class Self>
    void Bind(std::string name, void (Self::*method)(float));
    template <class Self>
    void Bind(std::string name, void (Self::*method)(bool));
    template <class Self>
    void Bind(std::string name, void (Self::*method)(const std::string&));

  private:
    friend class Runtime;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    std::uint64_t createdFrame_ = 0;  // a component created during a frame starts on the next one
    std::uint64_t order_ = 0;         // place in creation order, for the runtime's hook lists
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool wakePending_ = false;
    bool startQueued_ = false;      // in the runtime's start queue
    std::uint8_t hooksAbsent_ = 0;  // bits of kUpdateHook... for hooks a class does not have
};

inline constexpr std::uint8_t kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4;

// The per-frame hooks T leaves to Component's empty versions, found from the
// member's type: &T::Update names Component::Update only when no class between
// Component and T overrides it. A member this code cannot see counts as present.
template <class T>
consteval std::uint8_t AbsentHooks() {
    std::uint8_t absent = 0;
    using Hook = void (Component::*)();
    if constexpr (requires { &T::Update; })
        if (std::is_same_v<decltype(&T::Update), Hook>) absent |= kUpdateHook;
    if constexpr (requires { &T::LateUpdate; })
        if (std::is_same_v<decltype(&T::LateUpdate), Hook>) absent |= kLateUpdateHook;
    if constexpr (requires { &T::FixedUpdate; })
        if (std::is_same_v<decltype(&T::FixedUpdate), Hook>) absent |= kFixedUpdateHook;
    return absent;
}

template <class Self>
void Component::Bind(std::string name, void (Self::*method)()) {
    Self* self = static_cast<Self*>(this);
    operations_.Add(std::move(name), std::function<void()>([self, method] { (self->*method)(); }));
}
template <class Self>
void Component::Bind(std::string name, void (Self::*method)(int)) {
    Self* self = static_cast<Self*>(this);
    operations_.AddInt(std::move(name), [self, method](int v) { (self->*method)(v); });
}
template <class Self>
void Component::Bind(std::string name, void (Self::*method)(float)) {
    Self* self = static_cast<Self*>(this);
    operations_.AddFloat(std::move(name), [self, method](float v) { (self->*method)(v); });
}
template <class Self>
void Component::Bind(std::string name, void (Self::*method)(bool)) {
    Self* self = static_cast<Self*>(this);
    operations_.AddInt(std::move(name), [self, method](int v) { (self->*method)(v != 0); });
}
template <class Self>
void Component::Bind(std::string name, void (Self::*method)(const std::string&)) {
    Self* self = static_cast<Self*>(this);
    operations_.AddText(std::move(name), [self, method](const std::string& v) { (self->*method)(v); });
}

}  // namespace ws
