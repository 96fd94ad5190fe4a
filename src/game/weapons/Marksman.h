#pragma once
// The "Marksman" setting: with it on ("Marksman" 1) the kit simulates each shot's
// flight past the glass's zero range (kit::Ballistics) through the level's wind.
// Each level has a wind of its own, the same every time it is played, so a player
// learns it: 1 to 7 m/s, blowing a way that turns from level to level.
#include <string>

#include "engine/Math.h"

namespace ws {
class ProgressStore;
}

namespace ws::game {

class Marksman {
  public:
    static bool On(const ProgressStore& store);
    // The way the air moves, metres per second, level, for a level number (any number gives one).
    static Vec3 WindFor(int level);
    // "WIND 3.2 m/s >>" for a wind blowing left to right across the view down
    // `lookForward`, "<< WIND ..." right to left, "WIND ... FROM AHEAD" / "FROM BEHIND"
    // for one mostly along it.
    static std::string Readout(const Vec3& wind, const Vec3& lookForward);
};

}  // namespace ws::game
