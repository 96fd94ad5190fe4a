#pragma once
// A positional one-shot sound that needs no audio source of its own.
#include <string>

#include "engine/Math.h"

namespace ws::kit {

void PlayClipAtPoint(const std::string& clip, const Vec3& position, float volume = 1.0f,
                     float spatialBlend = 1.0f, float pitch = 1.0f, float minDistance = 1.0f,
                     float maxDistance = 500.0f);

}  // namespace ws::kit
