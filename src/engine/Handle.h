#pragma once
// Weak handles: cross-object references and class-wide instances. A handle whose
// object was destroyed (or was never set) throws MissingReferenceError when used,
// so a stale reference becomes a logged error inside the callback guard, never a
// read of freed memory.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace ws {

class Object;

// Shared between an object and every handle to it; the object clears it when it dies.
struct Anchor {
    Object* object = nullptr;
};

class MissingReferenceError : public std::runtime_error {
  public:
    explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

std::string DemangledName(const char* mangled);
[[noreturn]] void ThrowMissingReference(const char* typeName, bool everSet);

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : anchor_(object ? object->GetAnchor() : nullptr), ptr_(object) {}
    Handle(T& object) : Handle(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : anchor_(other.RawAnchor()), ptr_(other.RawPointer()) {}

    bool IsAlive() const { return anchor_ && anchor_->object != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T& Get() const {
        if (!IsAlive()) ThrowMissingReference(typeid(T).name(), anchor_ != nullptr);
        return *ptr_;
    }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }
    T* TryGet() const { return IsAlive() ? ptr_ : nullptr; }
    void Reset() {
        anchor_.reset();
        ptr_ = nullptr;
    }
    bool operator==(const Handle& other) const { return TryGet() == other.TryGet(); }
    bool operator==(const T* other) const { return TryGet() == other; }

    const std::shared_ptr<Anchor>& RawAnchor() const { return anchor_; }
    T* RawPointer() const { return ptr_; }

  private:
    std::shared_ptr<Anchor> anchor_;
    T* ptr_ = nullptr;
};

// Casts a handle down the hierarchy; empty when the object is of another type.
template <class T, class U>
Handle<T> HandleCast(const Handle<U>& handle) {
    return Handle<T>(dynamic_cast<T*>(handle.TryGet()));
}

}  // namespace ws
