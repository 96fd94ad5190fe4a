// A model's poses come from the names its template gives them, never from guesses
// at parameter or clip names.
#include <gtest/gtest.h>

#include "FrontFixture.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "front/ModelLibrary.h"
#include "front/WorldDrawer.h"
#include "scenes/animals/AnimalTemplates.h"

namespace ws::test {
namespace {

// Checks how a pose is chosen, from the lookup to the drawn picture. The first two tests change an
// animator or clip player and ask the pose map directly, with no frames run, so the answer must
// follow from the present state. The window test compares whole pictures and asks the drawer which
// pose it used. The last one works on the model's head alone, placing a point in front of it under
// different poses.
TEST(PoseMapTest, CustomNamesGiveTheirPosesAndOtherNamesGiveNone) {
    Runtime runtime;
    GameObject& model = runtime.CreateObject("Soldier");
    auto& animator = model.AddComponent<Animator>();
    auto& clips = model.AddComponent<Animation>();
    // "Run" is a real clip here but no pose names it, so the foreign-names case can play it and
    // still expect Idle.
    clips.clips = {{"Amble", 1.0f}, {"Run", 1.0f}};
    auto& poses = model.AddComponent<PoseMap>();
    // A pose can be tied to a clip name, a float that must pass a threshold, or a bool. With the
    // threshold at 3, a Velocity of 2 gives Idle and 4 gives Run.
    poses.Set(Pose::Walk, {.clip = "Amble"})
        .Set(Pose::Run, {.parameter = "Velocity", .above = 3.0f})
        .Set(Pose::Attack, {.parameter = "Pounce"})
        .Set(Pose::Dead, {.clip = "Collapse"});
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table capture nothing and work only on
        // what they are handed.
        void (*apply)(Animator&, Animation&);
        Pose expected;
    };
    const Case cases[] = {
        {"nothing set", [](Animator&, Animation&) {}, Pose::Idle},
        // Names another model might use mean nothing here.
        {"foreign names",
         [](Animator& a, Animation& c) {
             a.SetBool("Run", true);
             a.SetBool("Dead", true);
             a.SetFloat("Speed", 5.0f);
             a.Play("Death");
             c.Play("Run");
         },
         Pose::Idle},
        {"clip playing", [](Animator&, Animation& c) { c.Play("Amble"); }, Pose::Walk},
        {"float below its threshold", [](Animator& a, Animation&) { a.SetFloat("Velocity", 2.0f); },
         Pose::Idle},
        {"float above its threshold", [](Animator& a, Animation&) { a.SetFloat("Velocity", 4.0f); },
         Pose::Run},
        {"bool set", [](Animator& a, Animation&) { a.SetBool("Pounce", true); }, Pose::Attack},
        {"state entered wins over the rest",
         [](Animator& a, Animation& c) {
             // Run, Attack, Walk and Dead all match at once here, and Dead has to win. "Collapse"
             // is entered as an animator state, though the map lists it as a clip.
             a.SetFloat("Velocity", 4.0f);
             a.SetBool("Pounce", true);
             c.Play("Amble");
             a.Play("Collapse");
         },
         Pose::Dead},
    };
    for (const Case& c : cases) {
        // All cases share one model, so each starts from a cleared one. Otherwise the Velocity of
        // 4 from one case would still ask for Run in the next, which expects Attack.
        animator.bools.clear();
        animator.floats.clear();
        animator.currentState.clear();
        clips.Stop();
        c.apply(animator, clips);
        EXPECT_EQ(poses.Current(), c.expected) << c.what;
    }
}

TEST(PoseMapTest, AnAnimalFromItsTemplateRunsAndDiesByItsAnimator) {
    Runtime runtime;
    GameObject& deer =
        scenes::animals::SpawnAnimal(runtime, scenes::animals::Species::Deer, Vec3(0.0f), 0.0f);
    const PoseMap* poses = deer.GetComponent<PoseMap>();
    ASSERT_NE(poses, nullptr);
    auto* animator = deer.GetComponent<Animator>();
    EXPECT_EQ(poses->Current(), Pose::Idle);
    animator->SetBool("Run", true);
    EXPECT_EQ(poses->Current(), Pose::Run);
    // "Run" is still true at this point, so this also shows that Dead outranks Run.
    animator->SetBool("Dead", true);
    EXPECT_EQ(poses->Current(), Pose::Dead);
}

TEST_F(FrontTest, TheDrawerPosesAModelByItsPoseMapAndOnlyByIt) {
    GameObject* named = TestSceneParts::Object("deer");
    ASSERT_NE(named, nullptr);
    // Only the Dead entry is given a new parameter; the deer's Run entry stays as the fixture made
    // it.
    named->GetComponent<PoseMap>()->Set(Pose::Dead, {.parameter = "KnockedDown"});
    // A deer alone in view with the usual names on its animator but no pose map.
    GameObject& unnamed = runtime->CreateObject("Unnamed");
    // Set well off to the side with the camera 5 in front of it, and turned side-on, so that a
    // fall or a leg swing would change the outline.
    unnamed.transform.localPosition = Vec3(-40.0f, 0.0f, 10.0f);
    unnamed.transform.SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    unnamed.AddComponent<MeshRenderer>().mesh = "deer";
    auto& guesses = unnamed.AddComponent<Animator>();
    guesses.SetBool("Dead", true);
    guesses.SetBool("Run", true);
    guesses.SetFloat("Speed", 5.0f);
    guesses.Play("Death");
    TestSceneParts::MainCamera()->transform().localPosition = Vec3(-40.0f, 1.2f, 5.0f);
    Frames(2);
    const Picture first = Capture();
    // Sixty frames between the two pictures give any movement time to show.
    Frames(60);
    const Picture later = Capture();
    Keep("unnamed-deer");
    // It neither fell nor swung its legs: not one pixel changed.
    EXPECT_TRUE(first.rgb == later.rgb);
    const front::WorldDrawer& drawer = frontEnd->World();
    EXPECT_EQ(drawer.PoseDrawn(unnamed), Pose::Idle);

    // The camera moves so that the fixture's deer is in view and gets drawn, since the checks
    // below ask about the pose last drawn.
    TestSceneParts::MainCamera()->transform().localPosition = Vec3(0.0f, 1.7f, 0.0f);
    Frames(2);
    EXPECT_EQ(drawer.PoseDrawn(*named), Pose::Run);  // the fixture names "Run"
    named->GetComponent<Animator>()->SetBool("Dead", true);
    Frames(2);
    EXPECT_EQ(drawer.PoseDrawn(*named), Pose::Run);  // "Dead" no longer means dead
    named->GetComponent<Animator>()->SetBool("KnockedDown", true);
    Frames(2);
    EXPECT_EQ(drawer.PoseDrawn(*named), Pose::Dead);
}

TEST(GrazeTest, AGrazingHeadDipsTowardsTheGroundAndALookingOneTurns) {
    const front::ModelLibrary library;
    const front::Model& deer = library.Get(library.Find("deer"));
    const front::ModelPart* head = nullptr;
    // The pointer refers into the library's own model, so the library has to outlive it.
    for (const front::ModelPart& part : deer.parts)
        if (part.motion == front::PartMotion::Head) head = &part;
    ASSERT_NE(head, nullptr);
    auto muzzle = [&](const front::ModelPose& pose) {
        // A point 0.5 ahead of the head's own origin; the 1 in the fourth place makes the part's
        // position count as well as its rotation.
        return Vec3(front::ModelLibrary::PartTransform(deer, *head, pose) * Vec4(0, 0, 0.5f, 1));
    };
    // "up" keeps the default pose and is the baseline for the other two.
    front::ModelPose up, grazing, looking;
    grazing.headDown = 1.0f;
    looking.headTurn = 0.4f;
    EXPECT_LT(muzzle(grazing).y, muzzle(up).y - 0.3f);  // down, not up into the sky
    EXPECT_GT(std::abs(muzzle(looking).x - muzzle(up).x), 0.15f);
    // A turn moves the muzzle sideways only, so its height must stay the same.
    EXPECT_NEAR(muzzle(looking).y, muzzle(up).y, 1e-4f);
}

}  // namespace
}  // namespace ws::test
