#pragma once
// Starts an animal's dissolve a while after it dies: bound to the damage receiver's
// death, it lets the corpse lie for a few seconds, then puts a TimedIncrease on the
// body, once.
#include "engine/Component.h"
#include "engine/Sequence.h"

namespace ws::game {

class CorpseDissolve : public Component {
  public:
    static constexpr double kLieSeconds = 4.0;

    CorpseDissolve();
    void Dissolve();

  private:
    Sequence DissolveLater();

    bool dying = false;
};

}  // namespace ws::game
