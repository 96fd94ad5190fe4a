// A poachers' camp in the window: the player's rifle and health bar, soldiers standing,
// crouching behind their crates and aiming, a grenade's blast and the head-shot notice.
#include <SDL.h>

#include <vector>

#include "FrontFixture.h"
#include "engine/Animation.h"
#include "engine/Rendering.h"
#include "engine/Time.h"
#include "game/hunting/HuntingRules.h"
#include "kit/Grenade.h"
#include "kit/HeadShotNotice.h"
#include "kit/MissionPlayer.h"
#include "kit/MouseLook.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerController.h"
#include "kit/SoldierAi.h"
#include "scenes/MissionTemplates.h"

namespace ws::test {
namespace {

// Builds a small camp from the mission templates and plays it through the window, checking both
// game state and pixel colours. The scene is registered under this index and then loaded with the
// stored weapons. One test follows the looks of the fight, from posed soldiers through cover and
// aiming to a grenade and the head-shot text. The other switches the soldiers off and presses each
// combat key. Both first let 90 frames pass for the opening view.
constexpr int kCampScene = 78;

// The player stands at the origin, the crates at depths 14 and 16, and the soldiers at 18 to 24,
// so there is cover between the two sides. The last argument of each spawn is the turn in degrees.
void BuildCamp(Runtime& rt) {
    GameObject& sun = rt.CreateObject("Sun");
    sun.transform.SetLocalEulerAngles(Vec3(50.0f, 30.0f, 0.0f));
    sun.AddComponent<Light>();
    GameObject& ground = rt.CreateObject("Ground");
    ground.transform.localScale = Vec3(400.0f, 1.0f, 400.0f);
    ground.AddComponent<MeshRenderer>().mesh = "ground";
    using scenes::SpawnFromTemplate;
    SpawnFromTemplate(rt, scenes::kTentTemplate, Vec3(-7.0f, 0.0f, 26.0f), 160.0f);
    SpawnFromTemplate(rt, scenes::kTentTemplate, Vec3(8.0f, 0.0f, 30.0f), 200.0f);
    SpawnFromTemplate(rt, scenes::kTruckTemplate, Vec3(14.0f, 0.0f, 20.0f), 70.0f);
    SpawnFromTemplate(rt, scenes::kCrateTemplate, Vec3(-2.0f, 0.0f, 14.0f), 10.0f);
    SpawnFromTemplate(rt, scenes::kCrateTemplate, Vec3(3.0f, 0.0f, 16.0f), -15.0f);
    SpawnFromTemplate(rt, scenes::kCampLightTemplate, Vec3(0.5f, 0.0f, 22.0f), 0.0f);
    SpawnFromTemplate(rt, scenes::kCampLightTemplate, Vec3(-4.0f, 0.0f, 18.0f), 0.0f);
    // The names are what the tests look soldiers up by; the poses test follows "Guard".
    SpawnFromTemplate(rt, scenes::kSoldierTemplate, Vec3(-1.0f, 0.0f, 20.0f), 180.0f).name = "Guard";
    SpawnFromTemplate(rt, scenes::kSoldierTemplate, Vec3(5.0f, 0.0f, 24.0f), 200.0f).name = "Sentry";
    SpawnFromTemplate(rt, scenes::kPatrolSoldierTemplate, Vec3(-9.0f, 0.0f, 18.0f), 90.0f).name = "Patrol";
    SpawnFromTemplate(rt, scenes::kMissionPlayerTemplate, Vec3(0.0f), 0.0f);
}

class MissionCampWindowTest : public FrontTest {
  protected:
    void LoadFirstScene() override {
        game::InstallGame(*runtime);
        scenes::RegisterMissionTemplates(runtime->Context());
        runtime->RegisterScene(kCampScene, BuildCamp);
        // The level and both weapons are stored before the scene loads, so they are in place when
        // the player is spawned. The key test relies on 1 and 6 as the carried numbers.
        runtime->Store().SetInt("LevelCount", 1);
        runtime->Store().SetInt("PrimaryWeapon", 1);
        runtime->Store().SetInt("SecondaryWeapon", 6);
        runtime->LoadSceneNow(kCampScene);
        SDL_RaiseWindow(frontEnd->Window().Sdl());
        SDL_SetWindowInputFocus(frontEnd->Window().Sdl());
    }
    // Runs two frames after the press and two after the release, so the game sees the key held and
    // then let go as separate steps.
    void Press(SDL_Keycode sym) {
        for (const bool down : {true, false}) {
            SDL_Event key{};
            key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            key.key.keysym.sym = sym;
            key.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            key.key.windowID = SDL_GetWindowID(frontEnd->Window().Sdl());
            SDL_PushEvent(&key);
            Frames(2);
        }
    }
    // The name must belong to a soldier in the loaded scene, since the result is a reference and
    // there is no check for a missing one.
    kit::SoldierAi& Soldier(const char* name) {
        return *TestSceneParts::Object(name)->GetComponent<kit::SoldierAi>();
    }
    // Bright orange of the fireball, in the middle of the view.
    int FirePixels() {
        const Picture picture = Capture();
        // The box covers the middle half of the picture each way. The last number is the tolerance
        // around the orange, wide because a fireball is not one flat colour.
        return picture.CountNear(picture.width / 4, picture.height / 4, picture.width * 3 / 4,
                                 picture.height * 3 / 4, 255, 170, 60, 70);
    }
};

TEST_F(MissionCampWindowTest, TheCampTheSoldiersPosesTheBlastAndTheHeadShotNotice) {
    Frames(90);  // the opening third-person second is over
    {
        // The four looks side by side, close up: standing, crouching, aiming, dead.
        const char* meshes[] = {"soldier", "soldierCrouch", "soldierAim", "soldier"};
        std::vector<GameObject*> shown;
        for (int i = 0; i < 4; ++i) {
            GameObject& model =
                scenes::SpawnFromTemplate(*runtime, scenes::kSoldierTemplate,
                                          Vec3(-2.4f + 1.6f * static_cast<float>(i), 0.0f, 5.0f), 150.0f);
            // With its AI off, a soldier keeps the mesh and pose set here instead of acting on its
            // own.
            model.GetComponent<kit::SoldierAi>()->SetEnabled(false);
            model.GetComponent<MeshRenderer>()->mesh = meshes[i];
            // The last one uses the standing mesh again; only the animator's "Dead" makes it lie
            // down.
            if (i == 3) model.GetComponent<Animator>()->SetBool("Dead", true);
            if (i > 0) model.FindChild("SlungRifle")->SetActive(false);
            shown.push_back(&model);
        }
        Frames(60);
        Keep("mission-soldier-poses");
        const Picture close = Capture();
        EXPECT_GT(close.CountNear(0, close.height / 4, close.width, close.height, 86, 96, 62, 30), 2000);
        // The models are removed, and a frame is run, before the calm picture is taken; otherwise
        // their uniforms would count towards the camp's pixels.
        for (GameObject* model : shown) runtime->Destroy(*model);
        Frames(1);
    }
    Keep("mission-camp");
    const Picture calm = Capture();
    // Soldiers' uniforms and the tents' canvas are drawn in the middle band.
    EXPECT_GT(calm.CountNear(0, calm.height / 3, calm.width, calm.height * 3 / 4, 86, 96, 62, 30), 50);
    // The health bar's red fill at the bottom left.
    EXPECT_GT(calm.CountNear(0, calm.height * 7 / 8, calm.width / 3, calm.height, 217, 38, 31, 50), 100);

    // A shot wakes the camp: they go to cover and crouch, then rise to aim.
    kit::MissionPlayer& player = *kit::MissionPlayer::instance;
    // Enough health to outlast the soldiers' fire for the whole wait, which can run to 720 frames.
    player.body->hitPoints = player.body->maxHitPoints = 100000.0f;
    kit::MouseLook& look = *player.camera->GetComponent<kit::MouseLook>();
    look.SetAngles(0.0f, -20.0f);  // up into the sky
    // Aimed at the sky, the shot raises the alarm without hitting a soldier.
    player.Shoot();
    bool crouched = false;
    bool aiming = false;
    for (int i = 0; i < 60 * 12 && !(crouched && aiming); ++i) {
        Frames(1);
        // Set again every frame so that the view stays level on the camp, just below the horizon,
        // whatever recoil or mouse movement does to it.
        look.SetAngles(0.0f, 2.0f);
        // Crouching has to be seen first; aiming counts only after it. Each picture is kept once,
        // on the first frame its state appears.
        if (!crouched && Soldier("Guard").IsCrouched()) {
            crouched = true;
            Keep("mission-soldier-crouched");
        }
        if (crouched && !aiming && Soldier("Guard").State() == kit::SoldierState::Aim) {
            aiming = true;
            Keep("mission-soldier-aiming");
        }
    }
    EXPECT_TRUE(crouched);
    EXPECT_TRUE(aiming);

    // A grenade in the camp: the blast shows in the middle of the view.
    const int before = FirePixels();
    kit::Grenade::Throw settings;
    // The grenade starts 12 ahead of the player, twice its radius of 6, so the player is out of
    // its reach.
    settings.from = Vec3(0.0f, 0.3f, 12.0f);
    settings.fuseSeconds = 0.2f;
    settings.radius = 6.0f;
    settings.damage = 400.0f;
    kit::Grenade::Spawn(*runtime, settings, &player.gameObject());
    // At 60 frames a second this is a third of a second: past the 0.2 second fuse, with the
    // fireball still showing.
    Frames(20);
    Keep("mission-grenade-blast");
    EXPECT_GT(FirePixels(), before + 500);

    kit::HeadShotNotice::Announce(*runtime);
    Frames(2);
    Keep("mission-headshot");
    EXPECT_TRUE(TestSceneParts::Object("HeadShotText")->activeInHierarchy());
}

TEST_F(MissionCampWindowTest, TheCombatKeysCrouchSwitchScopeThrowAndHeal) {
    Frames(90);
    kit::MissionPlayer& player = *kit::MissionPlayer::instance;
    // Nobody may shoot during the key checks, or the exact health compared below would be off.
    for (kit::SoldierAi* soldier : runtime->FindComponents<kit::SoldierAi>()) soldier->SetEnabled(false);
    // The same key swaps both ways: from the primary, 1, to the secondary, 6, and back again
    // below.
    Press(SDLK_q);
    EXPECT_EQ(player.CarriedNumber(), 6);
    EXPECT_EQ(player.gunModel->mesh, "sniperRifle");
    Keep("mission-sniper-in-hand");
    Press(SDLK_q);
    EXPECT_EQ(player.CarriedNumber(), 1);
    Press(SDLK_c);
    EXPECT_TRUE(player.IsCrouched());
    Keep("mission-crouched-view");
    Press(SDLK_c);
    EXPECT_FALSE(player.IsCrouched());
    // Scoping is a toggle like crouching: one full press turns it on and the next turns it off.
    Press(SDLK_v);
    EXPECT_TRUE(player.controller->IsScoped());
    Press(SDLK_v);
    EXPECT_FALSE(player.controller->IsScoped());
    // Lowered by hand so that healing has room to show: 20 plus 50 gives 70.
    player.body->hitPoints = 20.0f;
    Press(SDLK_h);
    EXPECT_FLOAT_EQ(player.body->hitPoints, 70.0f);
    Press(SDLK_g);
    EXPECT_EQ(player.grenadesThrown, 1);
}

}  // namespace
}  // namespace ws::test
