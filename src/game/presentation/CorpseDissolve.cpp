/*
 * Dissolve latches a flag and starts the waiting sequence, which adds the component that follows.
 */
#include "game/presentation/CorpseDissolve.h"

#include "engine/GameObject.h"
#include "game/presentation/TimedIncrease.h"

namespace ws::game {

CorpseDissolve::CorpseDissolve() {
    Bind("Dissolve", &CorpseDissolve::Dissolve);
}

void CorpseDissolve::Dissolve() {
    // Repeated calls, during the wait or after it, start no second sequence.
    if (dying) return;
    dying = true;
    StartSequence(DissolveLater());
}

Sequence CorpseDissolve::DissolveLater() {
    co_await Wait(kLieSeconds);
    if (!GetComponent<TimedIncrease>()) gameObject().AddComponent<TimedIncrease>();
}

}  // namespace ws::game
