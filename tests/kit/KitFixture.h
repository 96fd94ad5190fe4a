/*
 * KitTest owns a Runtime and puts a TestRules into its context before a test makes any object.
 * MakeNpc and MakePlayer then assemble trees of components and hand back structs of pointers into
 * them. A test sets the public fields of rules to choose what the kit is answered, calls Step or
 * StepUntil to run frames, and reads the counters and lists of the same object to see what the kit
 * reported. Nothing here empties those lists, so a test with several phases clears them itself
 * between phases.
 */
#pragma once
// A headless runtime with small hand-built NPCs and a minimal player, so the kit's
// rules are tested without the game's templates.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "kit/Autoplay.h"
#include "kit/BodyPartReceiver.h"
#include "kit/DamageReceiver.h"
#include "kit/KitRules.h"
#include "kit/KitTags.h"
#include "kit/MouseLook.h"
#include "kit/NpcAi.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"
#include "support/Stepping.h"

namespace ws::kit::testing {

// Plain pointers into objects the runtime holds: a copy of this struct refers to the same NPC, and
// none of them may be used once that NPC is destroyed.
struct Npc {
    GameObject* root = nullptr;
    DamageReceiver* receiver = nullptr;
    NpcAi* ai = nullptr;
    BodyPartReceiver* part = nullptr;
    GameObject* partObject = nullptr;
    AudioSource* voice = nullptr;
};

// The bot stays null unless MakePlayer is called with withBot; the other pointers are filled on
// every call.
struct Player {
    GameObject* body = nullptr;
    PlayerBody* playerBody = nullptr;
    PlayerController* controller = nullptr;
    Camera* camera = nullptr;
    MouseLook* look = nullptr;
    Weapon* weapon = nullptr;
    AutoplayBot* bot = nullptr;
};

// Rules a test sets and reads: what a game would answer, and what the kit told it.
class TestRules : public KitRules {
  public:
    float ToughnessBonus() const override { return toughness; }
    int Difficulty() const override { return difficulty; }
    int HardestDifficulty() const override { return hardest; }
    void NpcKilled(DamageReceiver&) override { ++kills; }
    void PlayerKilled(PlayerBody&) override { ++playerDeaths; }
    std::optional<float> LookSensitivity() const override { return sensitivity; }
    bool Autofire() const override { return autofire; }
    // Unset and zero are different answers. Without a wind a shot lands at once, while a wind of
    // Vec3(0) still gives the bullet a flight: at 300 m and 800 m/s it lands 15 frames after Fire.
    std::optional<Vec3> BulletWind() const override { return wind; }
    void BulletsLeft(int bulletsLeft) override { published.push_back(bulletsLeft); }
    void Magazine(int bulletsLeft, int magazineSize, bool reloading) override {
        // Counts the reports made during a reload, then passes the call on, since an override that
        // stopped here would cut off the base class's own handling.
        reloadingFrames += reloading ? 1 : 0;
        KitRules::Magazine(bulletsLeft, magazineSize, reloading);
    }
    void ShotLanded(const Vec3& point, Collider&, DamageReceiver* target) override {
        landed.push_back({point, target});
    }
    void PlayerHurt(PlayerBody& body, float damage, GameObject* attacker) override {
        // Takes IsDead and playerDeaths as they stand during the call, because both can change
        // before the test looks. For a first death, dead true with deathsToldBefore 0 means the
        // hurt was told before PlayerKilled; 1 means it came after.
        hurts.push_back({damage, attacker, body.IsDead(), playerDeaths});
    }

    struct Landing {
        Vec3 point;
        DamageReceiver* target;
    };
    struct Hurt {
        float damage;
        GameObject* attacker;
        bool dead;
        int deathsToldBefore;
    };

    float toughness = 0.0f;
    int difficulty = 1;
    int hardest = 30;  // a campaign of thirty missions
    bool autofire = false;
    std::optional<float> sensitivity;
    // Set: shots fly as the marksman setting has them.
    std::optional<Vec3> wind;
    int kills = 0;
    int playerDeaths = 0;
    std::vector<int> published;
    int reloadingFrames = 0;
    std::vector<Landing> landed;
    std::vector<Hurt> hurts;
};

// Registers the rules under the base type KitRules but returns the derived type, so a test can
// reach the recording fields. The local shared pointer ends with this function, so the reference
// is good only while the context holds its share.
inline TestRules& InstallTestRules(Runtime& runtime) {
    auto rules = std::make_shared<TestRules>();
    runtime.Context().Install<KitRules>(rules);
    return *rules;
}

// Googletest constructs a new fixture for each test, so counters start at zero and no object
// carries over from one test to the next.
class KitTest : public ::testing::Test {
  protected:
    // Builds inside one batch, so components wake with their fields set.
    GameObject& Build(const std::function<void(GameObject&)>& build) { return runtime.Instantiate(build); }

    Npc MakeNpc(float hitPoints, const Vec3& position, NpcTemper temper = NpcTemper::Grazer,
                float partMultiplier = 1.0f) {
        Npc npc;
        Build([&](GameObject& root) {
            root.name = "npc";
            root.transform.SetPosition(position);
            npc.root = &root;
            npc.receiver = &root.AddComponent<DamageReceiver>();
            npc.receiver->hitPoints = hitPoints;
            root.AddComponent<Animator>();
            npc.voice = &root.AddComponent<AudioSource>();
            npc.ai = &root.AddComponent<NpcAi>();
            npc.ai->temper = temper;
            GameObject& part = runtime.CreateObject("Body", &root);
            part.tag = std::string(kFleshTag);
            auto& sphere = part.AddComponent<SphereCollider>();
            // The sphere spans 0.4 to 1.6 in height, so a level shot from MakePlayer's eye at 1
            // unit goes through its centre. With the NPC at z 300 that shot strikes the near face
            // at 299.4.
            sphere.center = Vec3(0.0f, 1.0f, 0.0f);
            sphere.radius = 0.6f;
            npc.part = &part.AddComponent<BodyPartReceiver>();
            // The link runs both ways: the part names the receiver it belongs to, and the receiver
            // lists the part among its hitZones. A part added by hand in a test needs both.
            npc.part->receiver = Handle<DamageReceiver>(npc.receiver);
            npc.part->damageMultiplier = partMultiplier;
            npc.partObject = &part;
            npc.receiver->hitZones.push_back(Handle<GameObject>(part));
        });
        return npc;
    }

    // A player standing at the origin looking along +Z with the eye at 1 unit.
    Player MakePlayer(const Vec3& position = Vec3(0.0f), bool withBot = false) {
        Player player;
        Build([&](GameObject& root) {
            root.name = "rig";
            root.transform.SetPosition(position);
            GameObject& body = runtime.CreateObject("PlayerBody", &root);
            body.layer = Weapon::kPlayerLayer;
            auto& capsule = body.AddComponent<CapsuleCollider>();
            // The eye, set at 1 unit below, is 0.1 above this centre and so inside the player's
            // own capsule; a ray cast from it starts within that collider.
            capsule.center = Vec3(0.0f, 0.9f, 0.0f);
            capsule.radius = 0.4f;
            player.body = &body;
            player.playerBody = &body.AddComponent<PlayerBody>();
            player.controller = &body.AddComponent<PlayerController>();
            GameObject& eye = runtime.CreateObject("PlayerCamera", &body);
            eye.layer = Weapon::kPlayerLayer;
            eye.tag = std::string(kMainCameraTag);
            eye.transform.localPosition = Vec3(0.0f, 1.0f, 0.0f);
            player.camera = &eye.AddComponent<Camera>();
            player.look = &eye.AddComponent<MouseLook>();
            player.look->body = Handle<GameObject>(body);
            GameObject& gun = runtime.CreateObject("Weapon", &eye);
            gun.layer = Weapon::kPlayerLayer;
            player.weapon = &gun.AddComponent<Weapon>();
            player.weapon->aimCamera = Handle<Camera>(player.camera);
            // The controller was added before the eye and the gun existed, so its handles are
            // filled here, still inside the batch.
            player.controller->playerCamera = Handle<Camera>(player.camera);
            player.controller->look = Handle<MouseLook>(player.look);
            player.controller->weaponObject = Handle<GameObject>(gun);
            if (withBot) {
                player.bot = &body.AddComponent<AutoplayBot>();
                player.bot->weapon = Handle<Weapon>(player.weapon);
                player.bot->look = Handle<MouseLook>(player.look);
                player.bot->controller = Handle<PlayerController>(player.controller);
            }
        });
        return player;
    }

    void Step(int frames = 1) { test::StepFrames(runtime, frames); }
    bool StepUntil(int maxFrames, const std::function<bool()>& condition) {
        return test::StepUntil(runtime, maxFrames, condition);
    }
    int Killed() const { return rules.kills; }
    // Goes straight to the receiver, with no shot, collider or body part involved, so
    // partMultiplier has no say in the damage passed.
    void PlayerHit(DamageReceiver& receiver, float damage) {
        receiver.ApplyDamage(damage, Vec3(0, 0, 1), Vec3(0.0f), nullptr, true, false);
    }

    // Must stay declared above rules: members are initialised in order of declaration, and rules
    // is installed into this runtime's context.
    Runtime runtime{RuntimeOptions{}};
    TestRules& rules = InstallTestRules(runtime);
};

}  // namespace ws::kit::testing
