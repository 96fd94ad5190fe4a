#include "scenes/HuntingAmbience.h"

#include <string>
#include <utility>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/TerrainCollider.h"
#include "engine/Ui.h"
#include "game/presentation/AudioActive.h"
#include "game/presentation/BoundKeysText.h"
#include "game/presentation/CameraCulling.h"
#include "game/presentation/CorpseDissolve.h"
#include "game/presentation/DisableMe.h"
#include "game/presentation/GameSound.h"
#include "game/presentation/ImprovisedOcclusionCulling.h"
#include "game/presentation/TurnOffEnv.h"
#include "game/world/FinalShotAim.h"
#include "game/world/LastBulletFire.h"
#include "kit/DamageReceiver.h"
#include "kit/KitTags.h"
#include "kit/NpcSpawner.h"
#include "scenes/AmbientProps.h"
#include "scenes/FinalShotSettings.h"
#include "scenes/HuntingLevels.h"
#include "scenes/UiBuilder.h"

namespace ws::scenes {

namespace {

// How far out the small props lie round the player, and how many.
constexpr float kSmallPropsRadius = 110.0f;
constexpr int kSmallPropsCount = 140;
// Seconds the opening hint stays (the level's start panel covers the first 3.5).
constexpr float kHintSeconds = 18.0f;

GameObject* PlayerCamera(Runtime& runtime) {
    for (const auto& object : runtime.Objects())
        if (object->CompareTag(kit::kMainCameraTag) && object->GetComponent<Camera>() &&
            !object->IsDestroyRequested())
            return object.get();
    return nullptr;
}

void DrawDistanceAndFinalShot(Runtime& runtime, GameObject& level) {
    if (GameObject* camera = PlayerCamera(runtime)) {
        camera->AddComponent<game::ImprovisedOcclusionCulling>();
        camera->AddComponent<game::CameraCulling>();
        // On the camera, so that it wakes with the player and takes that camera as its spawner.
        camera->AddComponent<game::LastBulletFire>();
    }
    runtime.CreateObject("FinalShot", &level).AddComponent<game::FinalShotAim>();
    if (GameObject* pause = runtime.FindIncludingInactive("pausePanel"))
        AddFinalShotToggle(runtime, *pause, {0.36f, 0.09f, 0.64f, 0.16f});
}

// Behind the player, away from where the animals come from, with a few things at
// the edges of the view.
const TerrainCollider* LevelTerrain(Runtime& runtime) {
    for (const TerrainCollider* terrain : runtime.FindComponents<TerrainCollider>(true))
        if (!terrain->gameObject().IsDestroyRequested()) return terrain;
    return nullptr;
}

// The camp is laid out on a level plan; on a landscape each of its things stands on
// the ground under it.
void SettleOnGround(GameObject& camp, const TerrainCollider& terrain) {
    for (GameObject* thing : camp.Children()) {
        const Vec3 at = thing->transform.Position();
        float height = 0.0f;
        Vec3 normal(0.0f, 1.0f, 0.0f);
        if (!terrain.GroundAt(at.x, at.z, height, normal)) continue;
        Vec3 local = thing->transform.localPosition;
        local.y += height - at.y;
        thing->transform.localPosition = local;
    }
}

GameObject& BuildCamp(Runtime& runtime, GameObject& level, const HuntingLevelPlan& plan) {
    GameObject& camp = runtime.CreateObject("HunterCamp", &level);
    camp.transform.localPosition = Vec3(plan.playerPosition.x, 0.0f, plan.playerPosition.z);
    camp.transform.SetLocalEulerAngles(Vec3(0.0f, plan.playerYaw, 0.0f));
    AddCampLight(runtime, camp, Vec3(-6.0f, 0.0f, -3.0f));
    AddCampLight(runtime, camp, Vec3(3.5f, 0.0f, -6.0f));
    AddCampLight(runtime, camp, Vec3(-3.0f, 0.0f, -9.0f));
    GameObject& hut = runtime.CreateObject("CampHut", &camp);
    hut.transform.localPosition = Vec3(1.0f, 0.0f, -12.0f);
    hut.transform.SetLocalEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    hut.AddComponent<MeshRenderer>().mesh = "house";
    AddWindWheel(runtime, camp, Vec3(-6.5f, 0.0f, -11.0f));
    AddBreathingBush(runtime, camp, Vec3(-6.0f, 0.0f, 3.0f), 0.0f);
    AddBreathingBush(runtime, camp, Vec3(6.0f, 0.0f, -2.0f), 1.0f);
    AddBreathingBush(runtime, camp, Vec3(-8.0f, 0.0f, -6.0f), 2.0f);
    AddBreathingBush(runtime, camp, Vec3(8.5f, 0.0f, 4.0f), 0.5f);
    AddGlossyRock(runtime, camp, Vec3(6.0f, 0.0f, 7.5f), 0.7f);
    AddGlossyRock(runtime, camp, Vec3(12.5f, 0.0f, 9.0f), 0.9f);
    const TerrainCollider* terrain = LevelTerrain(runtime);
    if (terrain) {
        SettleOnGround(camp, *terrain);
    } else {
        // The flat field has no water nor grass of its own; a landscape brings both.
        AddPond(runtime, camp, Vec3(9.0f, 0.0f, 10.0f), 7.0f);
        AddSmallProps(runtime, camp, Vec3(0.0f), kSmallPropsRadius, kSmallPropsCount,
                      static_cast<unsigned>(plan.number) * 7919u);
    }
    return camp;
}

void BuildAmbientSound(Runtime& runtime, GameObject& level) {
    GameObject& ambience = runtime.CreateObject("Ambience", &level);
    const char* clips[] = {"ambient_birds", "ambient_wind", "ambient_insects", "ambient_river",
                           "ambient_night"};
    Handle<GameObject> sounds[5];
    for (int i = 0; i < 5; ++i) {
        GameObject& sound = runtime.CreateObject("AmbientSound" + std::to_string(i + 1), &ambience);
        auto& source = sound.AddComponent<AudioSource>();
        source.clip = clips[i];
        source.loop = true;
        source.playOnAwake = true;
        source.volume = 0.6f;
        sound.SetActive(false);
        sounds[i] = &sound;
    }
    auto& active = ambience.AddComponent<game::AudioActive>();
    active.sound1 = sounds[0];
    active.sound2 = sounds[1];
    active.sound3 = sounds[2];
    active.sound4 = sounds[3];
    active.sound5 = sounds[4];
    // Sound effects switched off take the ambience with them.
    runtime.CreateObject("AmbienceSwitch", &level).AddComponent<game::GameSound>().music = &ambience;
}

void BuildHint(Runtime& runtime) {
    // On the playing HUD, which the results and the driving view hide, with what the
    // open view shows and the scope does without.
    GameObject* canvas = runtime.FindIncludingInactive("OpenViewAids");
    if (!canvas) canvas = runtime.FindIncludingInactive("gameplayPanel");
    if (!canvas) return;
    GameObject& hint = ui::MakePanel(runtime, *canvas, "HintPanel", {0.3f, 0.73f, 0.7f, 0.78f},
                                     Color{0.0f, 0.0f, 0.0f, 0.45f});
    auto& keys = hint.AddComponent<game::BoundKeysText>();
    keys.text = &ui::MakeText(runtime, hint, "HintText", ui::kFull, "", 20);
    keys.pattern = "{Scope}: scope in    {Reload}: reload    {Pause}: pause";
    auto& closer = hint.AddComponent<game::DisableMe>();
    closer.panel = &hint;
    closer.time = kHintSeconds;
}

// Every animal of the level, those already built and those its spawners will make,
// dissolves once it has died.
void DissolveCorpses(Runtime& runtime) {
    const auto bind = [](GameObject& animal) {
        auto* receiver = animal.GetComponent<kit::DamageReceiver>();
        if (!receiver) return;
        auto& dissolve = animal.AddComponent<game::CorpseDissolve>();
        receiver->onDeath.AddBinding(dissolve, "Dissolve");
    };
    for (kit::DamageReceiver* receiver : runtime.FindComponents<kit::DamageReceiver>(true))
        bind(receiver->gameObject());
    for (kit::NpcSpawner* spawner : runtime.FindComponents<kit::NpcSpawner>(true)) {
        if (!spawner->build) continue;
        spawner->build = [build = std::move(spawner->build), bind](GameObject& root) {
            build(root);
            bind(root);
        };
    }
}

}  // namespace

void BuildHuntingAmbience(Runtime& runtime, const HuntingLevelPlan& plan) {
    GameObject& level = runtime.CreateObject("LevelAmbience");
    DrawDistanceAndFinalShot(runtime, level);
    GameObject& camp = BuildCamp(runtime, level, plan);
    // The herd levels' ground runs under the herd: standing props would slide along with it.
    if (plan.herd) level.AddComponent<game::TurnOffEnv>().env = {Handle<GameObject>(camp)};
    BuildAmbientSound(runtime, level);
    BuildHint(runtime);
    DissolveCorpses(runtime);
}

}  // namespace ws::scenes
