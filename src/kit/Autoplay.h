#pragma once
// The autoplay switch of the current runtime (scenario `autoplay on|off`,
// `--autoplay`) and the bot that player rigs carry.
#include "kit/AutoplayBot.h"

namespace ws::kit {

// Switches autoplay for the current runtime; every runtime starts with it off.
void SetAutoplay(bool on);
bool IsAutoplay();

}  // namespace ws::kit
