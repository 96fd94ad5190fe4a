#pragma once
// The desktop settings as the store keeps them, checked on the way in, and carried
// into the running game: the window and picture into the engine's desktop state and
// render scale, a quality level's frame rate and scale, the look, the volumes and the
// key bindings. Without a window the values are kept all the same.
#include <string>
#include <string_view>

#include "engine/InputActions.h"

namespace ws {
class ProgressStore;
class Runtime;
}  // namespace ws

namespace ws::game {

class DesktopSettings {
  public:
    struct Values {
        bool fullscreen = false;
        int width = 0;  // 0 x 0: the size the window opened at
        int height = 0;
        bool vsync = true;
        float renderScale = 1.0f;
        int quality = -1;          // kQualityAuto, or a level of kQualityLevels
        float fieldOfView = 0.0f;  // 0: each rig's own
        bool invertLook = false;
        float lookSensitivity = 0.4f;
        float scopedSensitivity = 1.0f;
        float padLookSensitivity = 1.0f;
        float masterVolume = 1.0f;
        float musicVolume = 1.0f;
        float effectsVolume = 1.0f;
    };

    struct QualityLevel {
        std::string_view name;
        int frameRate;  // -1: as fast as the display allows
        float renderScale;
    };
    // Auto leaves the frame rate to the game (30 or 60 by the machine's memory).
    static constexpr int kQualityAuto = -1;
    static constexpr int kQualityLevelCount = 3;
    static const QualityLevel& Level(int quality);
    static std::string QualityName(int quality);

    static constexpr float kMinRenderScale = 0.5f, kMaxRenderScale = 1.5f;
    static constexpr float kMinFieldOfView = 50.0f, kMaxFieldOfView = 100.0f;
    static constexpr float kMinScopedSensitivity = 0.25f, kMaxScopedSensitivity = 2.0f;
    static constexpr float kMinPadLookSensitivity = 0.1f, kMaxPadLookSensitivity = 5.0f;

    // A stored value out of its range (or not a number) reads as its default, with a warning.
    static Values Read(const ProgressStore& store);
    static void Write(ProgressStore& store, const Values& values);
    static void Apply(Runtime& runtime, const Values& values);
    // Everything stored, settings and bindings, into the running game. Without
    // `window` the window stays as it is (a scene being built is no reason to resize it).
    static void ApplyStored(Runtime& runtime, bool window = true);

    // The stored bindings; a stored name that is no key, button or notch keeps the default.
    static void LoadBindings(const ProgressStore& store, InputBindings& bindings);
    static void StoreBinding(ProgressStore& store, InputAction action, const std::string& binding);
    static void ResetBindings(ProgressStore& store, InputBindings& bindings);
};

}  // namespace ws::game
