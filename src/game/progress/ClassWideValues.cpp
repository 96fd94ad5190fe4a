/*
 * Passes a run's reset on to the shared list of values.
 */
#include "game/progress/ClassWideValues.h"

#include "game/progress/ClassWide.h"

namespace ws::game {

void ClassWideValues::Reset() {
    ClassWideValue::ResetAll();
}

}  // namespace ws::game
