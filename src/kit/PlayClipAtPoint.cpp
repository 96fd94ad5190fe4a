#include "kit/PlayClipAtPoint.h"

#include "engine/Audio.h"
#include "engine/Runtime.h"

namespace ws::kit {

void PlayClipAtPoint(const std::string& clip, const Vec3& position, float volume, float spatialBlend,
                     float pitch, float minDistance, float maxDistance) {
    // The mixer has no pitch or roll-off yet; a blend of 0 plays the clip flat, anything else in space.
    (void)pitch;
    (void)minDistance;
    (void)maxDistance;
    if (clip.empty()) return;
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) return;
    runtime->Audio().Push(SoundEvent{clip, volume, position, spatialBlend > 0.0f});
}

}  // namespace ws::kit
