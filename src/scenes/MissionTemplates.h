#pragma once
// The mission templates:
//   "MissionPlayer"  root tagged "Player" on the player layer (capsule, PlayerBody,
//                    PlayerController, MissionPlayer, AutoplayBot)
//                      Eye  (pivot at eye height; crouching lowers it)
//                        PlayerCamera  (camera tagged "MainCamera", player camera, look,
//                                       scope view and its backdrop)
//                          Weapon  (rifle mesh, weapon, audio)
//                      PlayerHud  (canvas: HealthBar with its fill "HealthFill",
//                                  HeadShotNotice with its text "HEADSHOT")
//   "Soldier"        a poacher on guard; "SoldierPatrol" one who walks his round
//                      root  (damage receiver, SoldierAi, Animator with the pose map,
//                             AudioSource, MeshRenderer "soldier", target marker)
//                        Head / Body / Legs  ("Flesh" colliders with body-part receivers;
//                                             the head is flagged as one)
//   "Camp/crate", "Camp/tent", "Camp/truck"  cover tagged "Cover" with a collider
//   "Camp/campLight"                         a lamp post with a glowing head and a light
// The mission scene creates the player from "MissionPlayer" at its pose and spawns
// soldiers and the camp from the others.
#include "engine/Math.h"
#include "engine/Runtime.h"

namespace ws {
class GameObject;
}

namespace ws::scenes {

inline constexpr const char* kMissionPlayerTemplate = "MissionPlayer";
inline constexpr const char* kSoldierTemplate = "Soldier";
inline constexpr const char* kPatrolSoldierTemplate = "SoldierPatrol";
inline constexpr const char* kCrateTemplate = "Camp/crate";
inline constexpr const char* kTentTemplate = "Camp/tent";
inline constexpr const char* kTruckTemplate = "Camp/truck";
inline constexpr const char* kCampLightTemplate = "Camp/campLight";

struct SoldierOptions {
    bool patrol = false;
    float hitPoints = 100.0f;
};

// Damage multipliers of player hits on a soldier.
inline constexpr float kSoldierHeadMultiplier = 2.5f;
inline constexpr float kSoldierBodyMultiplier = 1.0f;
inline constexpr float kSoldierLegsMultiplier = 0.7f;

void BuildMissionPlayer(GameObject& root);
void BuildSoldier(GameObject& root, const SoldierOptions& options = {});

void RegisterMissionTemplates(GameContext& context);

// Creates one of the templates in the scene now, at a ground position facing the yaw (degrees).
GameObject& SpawnFromTemplate(Runtime& runtime, const char* path, const Vec3& position, float yawDegrees,
                              GameObject* parent = nullptr);

}  // namespace ws::scenes
