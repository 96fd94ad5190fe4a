/*
 * Runs the bot end to end: it has to turn towards an NPC, scope in and kill it using the ordinary
 * weapon, then lower the scope once nothing is left. The second test builds two small scenes where
 * a shot must not happen, one with autoplay off and one with a wall in the way.
 */
#include "KitFixture.h"

namespace ws::kit::testing {
namespace {

using AutoplayTest = KitTest;

TEST_F(AutoplayTest, BotTurnsScopesAndKillsThroughTheWeapon) {
    // Seen from the origin, (25, 0, 40) lies about 32 degrees to the side, so the bot cannot hit
    // it without turning; the yaw check below uses 20 as a loose lower bound.
    MakeNpc(100.0f, Vec3(25, 0, 40));
    Player player = MakePlayer(Vec3(0.0f), true);
    SetAutoplay(true);
    // The limit of 600 frames keeps a bot that misses from running forever, and the assert stops
    // the test there, since the later checks depend on the kill.
    ASSERT_TRUE(StepUntil(600, [&] { return Killed() == 1; }));
    EXPECT_GT(player.weapon->shotsFired, 0);
    // Equal counts show that every shot of the weapon was the bot's.
    EXPECT_EQ(player.bot->shotsFired, player.weapon->shotsFired);
    EXPECT_GT(player.look->Yaw(), 20.0f);
    EXPECT_TRUE(player.controller->IsScoped());
    // Nothing left to shoot: the bot lowers the scope and stops firing.
    const int shots = player.weapon->shotsFired;
    Step(60);
    EXPECT_EQ(player.weapon->shotsFired, shots);
    EXPECT_FALSE(player.controller->IsScoped());
}

TEST_F(AutoplayTest, OffOrBlockedMeansNoShot) {
    struct Case {
        const char* name;
        bool autoplay;
        bool wall;
    };
    // Each case leaves one obstacle: with autoplay off the line of fire is open, and with the wall
    // the bot is switched on.
    for (const Case& c : {Case{"autoplay off", false, false}, Case{"target behind a wall", true, true}}) {
        SCOPED_TRACE(c.name);
        Runtime local{RuntimeOptions{}};
        Npc npc;
        local.Instantiate([&](GameObject& root) {
            npc.receiver = &root.AddComponent<DamageReceiver>();
            root.AddComponent<NpcAi>();
            GameObject& part = local.CreateObject("Body", &root);
            part.tag = std::string(kFleshTag);
            // The root stays at the origin and the sphere is pushed out to z = 30 by its centre,
            // level with the eye at height 1.
            part.AddComponent<SphereCollider>().center = Vec3(0, 1, 30);
            npc.receiver->hitZones.push_back(Handle<GameObject>(part));
            if (c.wall) {
                GameObject& wall = local.CreateObject("Wall", &root);
                auto& box = wall.AddComponent<BoxCollider>();
                // The box spans 5 units to each side of the straight line from the eye to the
                // target, so it blocks the view completely.
                box.center = Vec3(0, 1, 15);
                box.size = Vec3(10, 10, 1);
            }
        });
        Player player;
        local.Instantiate([&](GameObject& root) {
            GameObject& eye = local.CreateObject("Eye", &root);
            eye.transform.localPosition = Vec3(0, 1, 0);
            eye.tag = std::string(kMainCameraTag);
            player.camera = &eye.AddComponent<Camera>();
            player.look = &eye.AddComponent<MouseLook>();
            player.weapon = &eye.AddComponent<Weapon>();
            player.bot = &root.AddComponent<AutoplayBot>();
            // The bot gets just a weapon and a look here; its controller handle stays unset,
            // unlike in the fixture's player.
            player.bot->weapon = Handle<Weapon>(player.weapon);
            player.bot->look = Handle<MouseLook>(player.look);
        });
        SetAutoplay(c.autoplay);
        // 300 steps are five seconds, time enough for a shot to show up if one were going to be
        // fired.
        for (int i = 0; i < 300; ++i) local.Step(1.0 / 60.0);
        EXPECT_EQ(player.weapon->shotsFired, 0);
        EXPECT_TRUE(npc.receiver->IsAlive());
        // The call names no runtime, so the switch is put back explicitly and not left to end with
        // this pass's runtime.
        SetAutoplay(false);
    }
}

}  // namespace
}  // namespace ws::kit::testing
