#pragma once
// Starts an animal's dissolve when it dies: bound to the damage receiver's death,
// it puts a TimedIncrease on the body, once.
#include "engine/Component.h"

namespace ws::game {

class CorpseDissolve : public Component {
  public:
    CorpseDissolve();
    void Dissolve();
};

}  // namespace ws::game
