/*
 * Moves the desktop settings between the store, a plain Values struct and the running game. Read
 * checks the stored numbers and replaces bad ones with defaults, Write puts a whole struct back,
 * and Apply copies it into the application state. ApplyStored chains Read and Apply and then loads
 * the key bindings, which live outside Values under one store key per action. Neither Write nor
 * Apply checks ranges, so whoever fills a Values by hand has to keep to the limits.
 */
#include "game/menus/DesktopSettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ProgressStore.h"
#include "engine/Runtime.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

namespace {

// The position in this table is the number kept in the store, so reordering the rows would change
// what a saved quality means. The row count must match kQualityLevelCount.
constexpr std::array<DesktopSettings::QualityLevel, DesktopSettings::kQualityLevelCount> kLevels{{
    {"LOW", 30, 0.5f},
    {"MEDIUM", 60, 0.75f},
    {"HIGH", -1, 1.0f},
}};
constexpr int kMinPixels = 320, kMaxPixels = 16384;

template <typename T>
void WarnOutOfRange(std::string_view key, T stored, T used) {
    std::ostringstream text;
    text << "The stored setting \"" << key << "\" (" << stored << ") is out of range; using " << used;
    Log::Warning(text.str());
}

// Returns the stored number if it is finite and within the limits, both included. The fallback
// itself is not checked and may lie outside them, as it does for the field of view.
float CheckedFloat(const ProgressStore& store, std::string_view key, float fallback, float low, float high) {
    const float stored = store.GetFloat(key, fallback);
    if (std::isfinite(stored) && stored >= low && stored <= high) return stored;
    WarnOutOfRange(key, stored, fallback);
    return fallback;
}

int CheckedInt(const ProgressStore& store, std::string_view key, int fallback, int low, int high) {
    const int stored = store.GetInt(key, fallback);
    if (stored >= low && stored <= high) return stored;
    WarnOutOfRange(key, stored, fallback);
    return fallback;
}

bool Flag(const ProgressStore& store, std::string_view key, bool fallback) {
    // A stored number other than 0 or 1 is warned about and gives the fallback; it is not taken as
    // true.
    return CheckedInt(store, key, fallback ? 1 : 0, 0, 1) == 1;
}

}  // namespace

const DesktopSettings::QualityLevel& DesktopSettings::Level(int quality) {
    // The clamp keeps the index inside the table, but it would also turn Auto (-1) into LOW, so
    // callers test for Auto first.
    return kLevels[static_cast<std::size_t>(std::clamp(quality, 0, kQualityLevelCount - 1))];
}

std::string DesktopSettings::QualityName(int quality) {
    return quality == kQualityAuto ? "AUTO" : std::string(Level(quality).name);
}

DesktopSettings::Values DesktopSettings::Read(const ProgressStore& store) {
    Values v;
    // The defaults given here are also what a first run gets, since a missing key reads as its
    // fallback. They repeat the initial values in Values and should change together with them.
    v.fullscreen = Flag(store, keys::Fullscreen, false);
    v.width = CheckedInt(store, keys::ResolutionWidth, 0, 0, kMaxPixels);
    v.height = CheckedInt(store, keys::ResolutionHeight, 0, 0, kMaxPixels);
    // A size is both or neither, and never smaller than a window can be used at.
    if ((v.width == 0) != (v.height == 0) ||
        (v.width != 0 && (v.width < kMinPixels || v.height < kMinPixels))) {
        // Both 1920 x 0 and 200 x 600 end up here and become 0 x 0. Each number passed its own
        // range check above, so only the pair shows the problem.
        Log::Warning("The stored resolution (" + std::to_string(v.width) + " x " + std::to_string(v.height) +
                     ") is no size a window can have; using the window's own");
        v.width = v.height = 0;
    }
    v.vsync = Flag(store, keys::Vsync, true);
    v.renderScale = CheckedFloat(store, keys::RenderScale, 1.0f, kMinRenderScale, kMaxRenderScale);
    v.quality = CheckedInt(store, keys::Quality, kQualityAuto, kQualityAuto, kQualityLevelCount - 1);
    // 0 means that each rig keeps its own angle and lies outside the allowed 50 to 100. It is
    // tested first so that this normal case gives no warning; a stored 20 does warn and then reads
    // as 0.
    v.fieldOfView = store.GetFloat(keys::FieldOfView, 0.0f) == 0.0f
                        ? 0.0f
                        : CheckedFloat(store, keys::FieldOfView, 0.0f, kMinFieldOfView, kMaxFieldOfView);
    v.invertLook = Flag(store, keys::InvertLook, false);
    v.lookSensitivity = CheckedFloat(store, keys::MouseSensitivity, 0.4f, 0.0f, 1.0f);
    v.scopedSensitivity =
        CheckedFloat(store, keys::ScopedSensitivity, 1.0f, kMinScopedSensitivity, kMaxScopedSensitivity);
    v.padLookSensitivity =
        CheckedFloat(store, keys::PadLookSensitivity, 1.0f, kMinPadLookSensitivity, kMaxPadLookSensitivity);
    v.masterVolume = CheckedFloat(store, keys::MasterVolume, 1.0f, 0.0f, 1.0f);
    v.musicVolume = CheckedFloat(store, keys::MusicVolume, 1.0f, 0.0f, 1.0f);
    v.effectsVolume = CheckedFloat(store, keys::EffectsVolume, 1.0f, 0.0f, 1.0f);
    return v;
}

void DesktopSettings::Write(ProgressStore& store, const Values& v) {
    store.SetInt(keys::Fullscreen, v.fullscreen ? 1 : 0);
    store.SetInt(keys::ResolutionWidth, v.width);
    store.SetInt(keys::ResolutionHeight, v.height);
    store.SetInt(keys::Vsync, v.vsync ? 1 : 0);
    store.SetFloat(keys::RenderScale, v.renderScale);
    store.SetInt(keys::Quality, v.quality);
    store.SetFloat(keys::FieldOfView, v.fieldOfView);
    store.SetInt(keys::InvertLook, v.invertLook ? 1 : 0);
    store.SetFloat(keys::MouseSensitivity, v.lookSensitivity);
    store.SetFloat(keys::ScopedSensitivity, v.scopedSensitivity);
    store.SetFloat(keys::PadLookSensitivity, v.padLookSensitivity);
    store.SetFloat(keys::MasterVolume, v.masterVolume);
    store.SetFloat(keys::MusicVolume, v.musicVolume);
    store.SetFloat(keys::EffectsVolume, v.effectsVolume);
}

// The render scale is taken from the values and not from the quality level, so a level's own scale
// has to be copied into them beforehand, as the settings menu does.
void DesktopSettings::Apply(Runtime& runtime, const Values& v) {
    ApplicationState& application = runtime.Application();
    DesktopState& desktop = application.desktop;
    desktop.fullscreen = v.fullscreen;
    desktop.width = v.width;
    desktop.height = v.height;
    desktop.vsync = v.vsync;
    desktop.fieldOfView = v.fieldOfView;
    desktop.invertLook = v.invertLook;
    desktop.scopedLookScale = v.scopedSensitivity;
    desktop.padLookSensitivity = v.padLookSensitivity;
    desktop.masterVolume = v.masterVolume;
    desktop.musicVolume = v.musicVolume;
    desktop.effectsVolume = v.effectsVolume;
    application.renderScale = v.renderScale;
    // Auto writes 0, which leaves the frame rate to the game; a level writes its own rate, such as
    // 60 for MEDIUM.
    desktop.frameRateOverride = v.quality == kQualityAuto ? 0 : Level(v.quality).frameRate;
    // With Auto the quality level already set in the application stays as it is.
    if (v.quality != kQualityAuto) application.qualityLevel = v.quality;
}

void DesktopSettings::ApplyStored(Runtime& runtime, bool window) {
    Values values = Read(runtime.Store());
    if (!window) {
        // Apply writes the window fields in any case, so the current ones are put in place of the
        // stored ones and the window sees no change.
        const DesktopState& now = runtime.Application().desktop;
        values.fullscreen = now.fullscreen;
        values.width = now.width;
        values.height = now.height;
        values.vsync = now.vsync;
    }
    Apply(runtime, values);
    LoadBindings(runtime.Store(), runtime.Input().Bindings());
}

void DesktopSettings::LoadBindings(const ProgressStore& store, InputBindings& bindings) {
    // Starting from the defaults keeps earlier bindings from lingering and gives actions without a
    // stored key their default.
    bindings.Reset();
    for (const InputActionInfo& info : InputActions()) {
        const std::string key = keys::KeyBinding(info.name);
        if (!store.HasKey(key)) continue;
        const std::string stored = store.GetString(key);
        // A name that Bind refuses is only reported; the default set by the reset above stays in
        // force.
        if (!bindings.Bind(info.action, stored))
            Log::Warning("The stored key \"" + stored + "\" for " + std::string(info.label) +
                         " is no key; using " + BindingLabel(info.defaultBinding));
    }
}

void DesktopSettings::StoreBinding(ProgressStore& store, InputAction action, const std::string& binding) {
    store.SetString(keys::KeyBinding(InfoOf(action).name), binding);
}

// The defaults are written out for each action, not erased from the store, so a later LoadBindings
// finds them as stored keys.
void DesktopSettings::ResetBindings(ProgressStore& store, InputBindings& bindings) {
    bindings.Reset();
    for (const InputActionInfo& info : InputActions())
        StoreBinding(store, info.action, std::string(info.defaultBinding));
}

}  // namespace ws::game
