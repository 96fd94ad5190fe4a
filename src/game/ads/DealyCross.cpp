/*
 * Start launches a one-shot sequence that waits, then activates the button.
 */
#include "game/ads/DealyCross.h"

#include "engine/GameObject.h"

namespace ws::game {

void DealyCross::Start() {
    StartSequence(CrossWait());
}

Sequence DealyCross::CrossWait() {
    co_await WaitRealtime(kDelaySeconds);
    crossButton->SetActive(true);
}

}  // namespace ws::game
