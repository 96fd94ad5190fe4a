#include "game/progress/ClassWide.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace ws::game {

namespace {

// Values register while the program's statics are made and leave as they go; the
// list is made by the first of them, so it outlives them all.
struct Registry {
    std::mutex lock;
    std::vector<ClassWideValue*> values;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void ClassWideValue::Enrol() {
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> held(registry.lock);
    registry.values.push_back(this);
}

void ClassWideValue::Withdraw() {
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> held(registry.lock);
    std::erase(registry.values, this);
}

void ClassWideValue::ResetAll() {
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> held(registry.lock);
    for (ClassWideValue* value : registry.values) value->ResetToStart();
}

}  // namespace ws::game
