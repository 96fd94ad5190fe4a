#include "kit/KitRules.h"

#include "engine/Runtime.h"

namespace ws::kit {

KitRules& Rules(Runtime& runtime) {
    if (KitRules* installed = runtime.Context().Find<KitRules>()) return *installed;
    static KitRules plain;  // holds no state: every method is a constant default
    return plain;
}

KitRules& Rules() {
    return Rules(Runtime::Current());
}

}  // namespace ws::kit
