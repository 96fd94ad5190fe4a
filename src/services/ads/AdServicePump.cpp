/*
 * Hands the runtime's real time and post queue to the linked simulator on each update, doing
 * nothing when the link holds null.
 */
#include "services/ads/AdServicePump.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "services/ads/AdServiceSimulator.h"

namespace ws::services {

void AdServicePump::Update() {
    AdServiceSimulator* simulator = *link_;
    if (!simulator) return;
    Runtime& runtime = gameObject().GetRuntime();
    simulator->Advance(runtime.Clock().realtime, runtime.Posts());
}

}  // namespace ws::services
