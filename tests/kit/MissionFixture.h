/*
 * MissionTest owns a Runtime with MissionRules installed in it, and its Make functions build the
 * player, the poachers, the buttons and the cover crates. Each tree is put together inside one
 * Instantiate call and its pointers are returned for the test to use. The test sets the fields of
 * rules to decide the difficulty, the carried weapons and their stats, steps the runtime, then
 * reads the recorded kills, health changes and head shots. Weapon numbers tie the rules together:
 * carried names them, stats is keyed by them and burstWeapon is compared with them.
 */
#pragma once
// A headless runtime with a hand-built mission player, scene combat buttons and
// poachers, and rules that answer the mission questions and record what they hear.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "kit/BodyPartReceiver.h"
#include "kit/CombatButtons.h"
#include "kit/DamageReceiver.h"
#include "kit/KitRules.h"
#include "kit/KitTags.h"
#include "kit/MissionPlayer.h"
#include "kit/MouseLook.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerController.h"
#include "kit/SoldierAi.h"
#include "kit/Weapon.h"
#include "support/Stepping.h"

namespace ws::kit::testing {

class MissionRules : public KitRules {
  public:
    void NpcKilled(DamageReceiver&) override { ++kills; }
    int Difficulty() const override { return difficulty; }
    int HardestDifficulty() const override { return hardest; }
    CarriedWeapons Carried() const override { return carried; }
    // A number with no entry in stats gets DefaultWeapon() rather than an error. With the
    // fixture's setup, 1 and 6 find their own stats while 3 falls back, so a test that carries
    // another weapon should add its entry first if the numbers matter.
    WeaponStats CarriedStats(int weaponNumber) const override {
        auto found = stats.find(weaponNumber);
        return found == stats.end() ? DefaultWeapon() : found->second;
    }
    // At the default burstWeapon of 0 neither carried weapon, 1 or 6, fires in bursts; setting it
    // to 1 turns bursts on for that weapon alone.
    bool BurstFire(int weaponNumber) const override { return weaponNumber == burstWeapon; }
    void PlayerHealthChanged(float current, float max) override { health.push_back({current, max}); }
    // Kept as addresses to compare with a poacher's receiver; do not follow one after its poacher
    // has been destroyed.
    void HeadShot(DamageReceiver& receiver) override { headShots.push_back(&receiver); }

    struct Health {
        float current;
        float max;
    };
    int difficulty = 1;
    int hardest = 30;  // a campaign of thirty missions
    CarriedWeapons carried{1, 6};
    std::map<int, WeaponStats> stats;
    int burstWeapon = 0;
    int kills = 0;
    std::vector<Health> health;
    std::vector<DamageReceiver*> headShots;
};

// The scene's buttons as a controller would have them, counting the presses sent by name.
class TestButtons : public CombatButtons {
  public:
    // Each operation raises the inherited flag and also counts, because a flag alone cannot tell
    // two presses from one. Setting the flag directly leaves the count untouched. The names are
    // lookup keys, so they must be spelled exactly as the sender spells them. The lambdas hold
    // this, so they must not be called after the component is gone.
    TestButtons() {
        GetOperations().Add("OnGernade", std::function<void()>([this] {
                                ++grenadePresses;
                                gernade = true;
                            }));
        GetOperations().Add("OnHealth", std::function<void()>([this] {
                                ++healthPresses;
                                healthInc = true;
                            }));
    }
    int grenadePresses = 0;
    int healthPresses = 0;
};

// The root carries the capsule, body, controller and mission player. Below it hang the eye, then
// the camera with its look, then the weapon, so moving the eye moves the view and the gun with it.
struct MissionRig {
    GameObject* root = nullptr;
    MissionPlayer* player = nullptr;
    PlayerBody* body = nullptr;
    PlayerController* controller = nullptr;
    GameObject* eye = nullptr;
    Camera* camera = nullptr;
    MouseLook* look = nullptr;
    Weapon* weapon = nullptr;
    CapsuleCollider* capsule = nullptr;
};

struct Poacher {
    GameObject* root = nullptr;
    DamageReceiver* receiver = nullptr;
    SoldierAi* ai = nullptr;
    GameObject* head = nullptr;
    GameObject* chest = nullptr;
};

// Sets five fields and leaves the others of WeaponStats at their defaults. Reload time is fixed at
// 1.0, so a test that needs another changes it on the result.
inline WeaponStats Stats(float damage, int magazine, float interval, float range = 300.0f) {
    WeaponStats stats;
    stats.damage = damage;
    stats.magazineSize = magazine;
    stats.fireInterval = interval;
    stats.range = range;
    stats.reloadTime = 1.0f;
    return stats;
}

class MissionTest : public ::testing::Test {
  protected:
    MissionTest() {
        // Keys 1 and 6 match the default of carried, so both weapons in hand have known stats: 30
        // rounds of 25 damage for the first, 5 rounds of 90 and a longer range for the second. A
        // test can still overwrite them before building the rig.
        rules.stats[1] = Stats(25.0f, 30, 0.1f);
        rules.stats[6] = Stats(90.0f, 5, 1.0f, 500.0f);
    }

    GameObject& Build(const std::function<void(GameObject&)>& build) { return runtime.Instantiate(build); }

    TestButtons& MakeButtons() {
        TestButtons* made = nullptr;
        Build([&](GameObject& root) {
            root.name = "GameController";
            made = &root.AddComponent<TestButtons>();
        });
        return *made;
    }

    // The player at a ground position looking along +Z.
    MissionRig MakeRig(const Vec3& position = Vec3(0.0f)) {
        MissionRig rig;
        Build([&](GameObject& root) {
            root.name = "MissionPlayer";
            root.layer = Weapon::kPlayerLayer;
            root.tag = std::string(kPlayerTag);
            root.transform.SetPosition(position);
            rig.root = &root;
            rig.capsule = &root.AddComponent<CapsuleCollider>();
            rig.capsule->center = Vec3(0.0f, 0.9f, 0.0f);
            rig.capsule->radius = 0.4f;
            rig.capsule->height = 1.8f;
            rig.body = &root.AddComponent<PlayerBody>();
            rig.controller = &root.AddComponent<PlayerController>();
            rig.player = &root.AddComponent<MissionPlayer>();
            rig.player->readKeys = false;
            GameObject& eye = runtime.CreateObject("Eye", &root);
            eye.layer = Weapon::kPlayerLayer;
            // Reads the height from the mission player, so that component has to be added before
            // the eye is placed. Taking it from there keeps the rig in step if standingEyeHeight
            // changes.
            eye.transform.localPosition = Vec3(0.0f, rig.player->standingEyeHeight, 0.0f);
            rig.eye = &eye;
            GameObject& view = runtime.CreateObject("PlayerCamera", &eye);
            view.layer = Weapon::kPlayerLayer;
            view.tag = std::string(kMainCameraTag);
            rig.camera = &view.AddComponent<Camera>();
            rig.look = &view.AddComponent<MouseLook>();
            rig.look->body = Handle<GameObject>(root);
            GameObject& gun = runtime.CreateObject("Weapon", &view);
            gun.layer = Weapon::kPlayerLayer;
            rig.weapon = &gun.AddComponent<Weapon>();
            rig.weapon->aimCamera = Handle<Camera>(rig.camera);
            rig.weapon->impactPuffs = false;
            rig.controller->playerCamera = Handle<Camera>(rig.camera);
            rig.controller->look = Handle<MouseLook>(rig.look);
            rig.controller->weaponObject = Handle<GameObject>(gun);
            // The mission player gets its handles last, once the eye, camera and gun exist. A
            // component added to this rig that it must reach needs its handle set here too, before
            // the batch ends.
            rig.player->body = Handle<PlayerBody>(rig.body);
            rig.player->controller = Handle<PlayerController>(rig.controller);
            rig.player->weapon = Handle<Weapon>(rig.weapon);
            rig.player->eye = Handle<GameObject>(eye);
            rig.player->camera = Handle<Camera>(rig.camera);
            rig.player->capsule = Handle<CapsuleCollider>(rig.capsule);
        });
        return rig;
    }

    // A poacher facing the yaw (degrees), with a head, a body and no legs.
    Poacher MakePoacher(const Vec3& position, float yawDegrees = 180.0f, float hitPoints = 100.0f) {
        Poacher poacher;
        Build([&](GameObject& root) {
            root.name = "soldier";
            root.transform.SetPosition(position);
            root.transform.SetRotation(EulerDegrees(Vec3(0.0f, yawDegrees, 0.0f)));
            poacher.root = &root;
            poacher.receiver = &root.AddComponent<DamageReceiver>();
            poacher.receiver->hitPoints = hitPoints;
            root.AddComponent<Animator>();
            root.AddComponent<AudioSource>();
            root.AddComponent<MeshRenderer>().mesh = "soldier";
            poacher.ai = &root.AddComponent<SoldierAi>();
            poacher.head = &Part(root, *poacher.receiver, "Head", 2.5f, true);
            // The head's sphere reaches from 1.47 to 1.77 above the root, so aim near 1.62 for a
            // head hit and near 1.1 for the chest.
            poacher.head->AddComponent<SphereCollider>().center = Vec3(0.0f, 1.62f, 0.0f);
            poacher.head->GetComponent<SphereCollider>()->radius = 0.15f;
            poacher.chest = &Part(root, *poacher.receiver, "Body", 1.0f, false);
            auto& chest = poacher.chest->AddComponent<CapsuleCollider>();
            chest.center = Vec3(0.0f, 1.1f, 0.0f);
            chest.radius = 0.25f;
            chest.height = 0.9f;
        });
        return poacher;
    }

    // The position is the point on the ground under the crate: the box is raised by half its
    // height, so the default size covers 0 to 1.15. It has a collider but no renderer.
    GameObject& MakeCrate(const Vec3& position, const Vec3& size = Vec3(1.2f, 1.15f, 1.2f)) {
        return Build([&](GameObject& root) {
            root.name = "crate";
            root.tag = std::string(kCoverTag);
            root.transform.SetPosition(position);
            auto& box = root.AddComponent<BoxCollider>();
            box.center = Vec3(0.0f, size.y * 0.5f, 0.0f);
            box.size = size;
        });
    }

    void Step(int frames = 1) { test::StepFrames(runtime, frames); }
    bool StepUntil(int maxFrames, const std::function<bool()>& condition) {
        return test::StepUntil(runtime, maxFrames, condition);
    }
    // Points the player's view at a world point.
    void AimAt(MissionRig& rig, const Vec3& point) {
        // The angles are worked out once from where the view is now. Nothing follows the point
        // afterwards, so aim again after the player or the target has moved.
        const Vec2 angles = rig.look->AnglesTowards(point);
        rig.look->SetAngles(angles.x, angles.y);
    }

    Runtime runtime{RuntimeOptions{}};
    // Declared after runtime because Install uses its context, and ready before the constructor
    // body, which fills in rules.stats.
    MissionRules& rules = Install();

  private:
    MissionRules& Install() {
        auto installed = std::make_shared<MissionRules>();
        runtime.Context().Install<KitRules>(installed);
        return *installed;
    }
    // Adds everything a hit zone needs except its collider, which the caller adds because the head
    // is a sphere and the chest a capsule. Call it inside a Build batch, as MakePoacher does, so
    // the part wakes with its receiver and multiplier already set.
    GameObject& Part(GameObject& root, DamageReceiver& receiver, const char* name, float multiplier,
                     bool head) {
        GameObject& part = runtime.CreateObject(name, &root);
        part.tag = std::string(kFleshTag);
        auto& location = part.AddComponent<BodyPartReceiver>();
        location.receiver = Handle<DamageReceiver>(receiver);
        location.damageMultiplier = multiplier;
        location.head = head;
        receiver.hitZones.push_back(Handle<GameObject>(part));
        return part;
    }
};

}  // namespace ws::kit::testing
