/*
 * Finds the rules in the runtime's context, or installs the plain defaults there when it has none.
 */
#include "kit/KitRules.h"

#include <memory>

#include "engine/Runtime.h"

namespace ws::kit {

KitRules& Rules(Runtime& runtime) {
    if (KitRules* installed = runtime.Context().Find<KitRules>()) return *installed;
    return runtime.Context().Install(std::make_shared<KitRules>());
}

KitRules& Rules() {
    return Rules(Runtime::Current());
}

}  // namespace ws::kit
