#pragma once
// Base of everything that lives in a scene: game objects and their components.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "engine/Operations.h"

namespace ws {

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Anchor>& GetAnchor() const { return anchor_; }
    std::uint64_t InstanceId() const { return instanceId_; }
    // True from the moment Destroy was asked for; the object goes at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }
    // Named operations: button bindings, scripted clicks, messages and calls by name.
    virtual Operations& GetOperations() { return operations_; }
    // The class name as a log reads it ("GameplayControl").
    std::string TypeName() const;

    std::string name;

  protected:
    Operations operations_;

  private:
    friend class Runtime;
    std::shared_ptr<Anchor> anchor_;
    std::uint64_t instanceId_;
    bool destroyRequested_ = false;
};

}  // namespace ws
