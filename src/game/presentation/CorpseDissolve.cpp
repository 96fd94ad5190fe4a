#include "game/presentation/CorpseDissolve.h"

#include "engine/GameObject.h"
#include "game/presentation/TimedIncrease.h"

namespace ws::game {

CorpseDissolve::CorpseDissolve() {
    Bind("Dissolve", &CorpseDissolve::Dissolve);
}

void CorpseDissolve::Dissolve() {
    if (!GetComponent<TimedIncrease>()) gameObject().AddComponent<TimedIncrease>();
}

}  // namespace ws::game
