#pragma once
// The first-person shooter kit in one include. It carries no game rules: what a
// kill, a death or a level means, the kit asks of the rules the game installs
// (KitRules). What the game relies on:
//   KitRules          the game's answers: toughness, difficulty, kills, the player's
//                     death, default weapon, slot layout, bullets left, look sensitivity.
//   DamageReceiver    per NPC: hitPoints/initialHitPoints (+ the rules' toughness on every
//                     activation), hitZones, onDeath, ApplyDamage(damage, dir, attackerPos,
//                     attacker, isPlayer, isExplosion, hitBody, bodyForce); the killing hit tells
//                     the rules, re-tags hit zones "Untagged", sets time scale 1,
//                     raises onDeath, stops the AI's voice, then the corpse falls.
//   BodyPartReceiver  on "Flesh" colliders; forwards with damageMultiplier (player hits only).
//   NpcAi             graze, wander, flee; predators charge and bite the PlayerBody; the
//                     enable flag is off for a corpse; speeds grow with the difficulty.
//   NpcSpawner        one NPC from a template when its group activates.
//   WaveManager       waves of spawners; SpawnerCount() is the kill target, Waves() the types.
//   PlayerBody        100 hit points; tells the rules once when they fall below 1.
//   PlayerController  WASD on foot, scope (field of view), weaponObject; class-wide instance.
//   Weapon            ray from the camera centre; bullets left to the rules each frame; autofire.
//   WeaponHolder      the rules' slot layout holding their default weapon; the rules load the
//                     equipped weapons (carried flags, damage, primary/secondary slot).
//   MouseLook         "Mouse X"/"Mouse Y" x the rules' sensitivity, read every frame.
//   FPSMain           the rig root; instance and ALL_FPSObject.
//   PlayerCamera      first or third person; tells the rules when it has started.
//   RigSetup          arranges the weapon view when enabled.
//   PlayClipAtPoint   positional one-shot sound.
//   Explode           area damage flagged as an explosion.
//   SetAutoplay / IsAutoplay and AutoplayBot: the bot that plays through the weapon.
//   CombatButtons     the mission's button flags, raised by the game's controller.
//   MissionPlayer     acts on those flags and keys: the two carried weapons from the rules
//                     (burst or single), reload, crouch, scope, weapon view, grenade, health
//                     pack; tells the rules the player's hit points.
//   SoldierAi         poachers: guard or patrol, notice, take cover, shoot back; die once.
//   Grenade           thrown, bursts after its fuse: Explode plus an ExplosionFlash.
//   HeadShotNotice    the HUD's notice; a BodyPartReceiver flagged head tells the rules.
#include "kit/Autoplay.h"
#include "kit/BodyPartReceiver.h"
#include "kit/CombatButtons.h"
#include "kit/DamageReceiver.h"
#include "kit/Explosion.h"
#include "kit/ExplosionFlash.h"
#include "kit/FPSMain.h"
#include "kit/Grenade.h"
#include "kit/HeadShotNotice.h"
#include "kit/KitTags.h"
#include "kit/MissionPlayer.h"
#include "kit/MouseLook.h"
#include "kit/NpcAi.h"
#include "kit/NpcSpawner.h"
#include "kit/PlayClipAtPoint.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerCamera.h"
#include "kit/PlayerController.h"
#include "kit/RigSetup.h"
#include "kit/SoldierAi.h"
#include "kit/WaveManager.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"
#include "kit/WeaponStats.h"
