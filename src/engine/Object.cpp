/*
 * Gives each engine object a number and a shared anchor that points back at it while it lives, and
 * turns mangled type names into the short ones used in logs and error texts.
 */
#include "engine/Object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace ws {
namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

std::string DemangledName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // On failure the demangler returns null and the mangled text stands in.
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    // Logs read better without namespaces: "GameplayControl", not "ws::game::GameplayControl".
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void ThrowMissingReference(const char* typeName, bool everSet) {
    const std::string type = DemangledName(typeName);
    if (everSet)
        throw MissingReferenceError("MissingReferenceException: The object of type '" + type +
                                    "' has been destroyed but you are still trying to access it.");
    throw MissingReferenceError("NullReferenceException: a reference to " + type + " was never set.");
}

Object::Object() : anchor_(std::make_shared<Anchor>()), instanceId_(nextInstanceId++) {
    anchor_->object = this;
}

Object::~Object() {
    // Others may still hold the anchor; the null tells them the object is gone.
    anchor_->object = nullptr;
}

std::string Object::TypeName() const {
    // Dereferencing a polymorphic object makes typeid name its dynamic class.
    return DemangledName(typeid(*this).name());
}

}  // namespace ws
