// The front-end's pieces that need no window: rich text, the canvas scaler rule,
// clip names to sounds, benchmark percentiles, what the sound director plays, and
// the model library's distant versions.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "front/AnimalRows.h"
#include "front/FrameStats.h"
#include "front/ModelLibrary.h"
#include "front/RichText.h"
#include "front/SoundBank.h"
#include "front/SoundDirector.h"
#include "front/UiDrawer.h"

namespace ws::test {
namespace {

using front::RichText;
using front::Sound;
using front::SoundBank;

// The base colour applies outside the tags. Inside, ffa800 reads as 255, 168 and 0, giving a green
// of 168 / 255, about 0.659. The spaces next to the tags must survive in the outer runs.
TEST(RichTextTest, ColourTagsSplitTheTextIntoColouredRunsWithoutTheTags) {
    const Color white{1, 1, 1, 1};
    const auto runs = RichText::Parse("Kill <color=#ffa800>5 Deer</color> now", white, 24.0f);
    // This must be an ASSERT, because the lines below index three runs.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Kill ");
    EXPECT_EQ(runs[1].text, "5 Deer");
    EXPECT_FLOAT_EQ(runs[1].color.r, 1.0f);
    EXPECT_NEAR(runs[1].color.g, 0xa8 / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(runs[1].color.b, 0.0f);
    EXPECT_EQ(runs[2].text, " now");
    EXPECT_EQ(runs[2].color, white);
}

TEST(RichTextTest, NestedSizedAndBrokenTags) {
    const Color white{1, 1, 1, 1};
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    // A run ends where colour or size changes, not at every tag. With an unknown colour the
    // opening tag stays as text while its closing tag still vanishes, and a tag left open lasts to
    // the end of the string.
    const Case cases[] = {
        {"<b>Bold</b> and <i>slanted</i>", {"Bold and slanted"}},  // one colour: one run
        {"<color=red>a<color=#00ff0080>b</color>c</color>", {"a", "b", "c"}},
        {"<size=48>BIG</size> small", {"BIG", " small"}},
        {"5 < 6 and <color=nonsense>x</color>",
         {"5 < 6 and <color=nonsense>x"}},  // unknown colour: text kept
        {"unclosed <color=#ff0000>red", {"unclosed ", "red"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> pieces;
        for (const auto& run : RichText::Parse(c.text, white, 24.0f)) pieces.push_back(run.text);
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
    const auto nested = RichText::Parse("<color=red>a<color=#00ff0080>b</color>c</color>", white, 24.0f);
    // Eight hex digits carry alpha in the last pair: 0x80 is 128 / 255, about 0.502.
    EXPECT_NEAR(nested[1].color.a, 0x80 / 255.0f, 1e-4f);
    // Closing the inner tag returns to the enclosing red, not to the base white, so open colours
    // have to be remembered in order.
    EXPECT_EQ(nested[2].color, (Color{1, 0, 0, 1}));
    // The size is kept relative to the base size passed in: 48 / 24 = 2.
    EXPECT_FLOAT_EQ(RichText::Parse("<size=48>BIG</size>", white, 24.0f)[0].sizeScale, 2.0f);
}

TEST(CanvasScaleTest, ScalesWithTheWindowMatchingWidthOrHeight) {
    struct Case {
        float match, width, height, scale;
    };
    const Case cases[] = {
        {0.5f, 1280, 720, 1.0f}, {0.5f, 2560, 1440, 2.0f},      {0.0f, 640, 720, 0.5f},
        {1.0f, 640, 720, 1.0f},  {0.5f, 640, 720, 0.70710678f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(front::UiDrawer::CanvasScale({1280, 720}, c.match, c.width, c.height), c.scale, 1e-5f)
            << c.match << " " << c.width << "x" << c.height;
    }
}

TEST(SoundBankTest, ClipNamesFindTheirSounds) {
    const std::pair<const char*, Sound> cases[] = {
        {"bgMusic", Sound::Music},
        {"MenuTheme", Sound::Music},
        {"sniperFire", Sound::Shot},
        {"rifle_shot", Sound::Shot},
        {"bullet_hit", Sound::Impact},
        {"deer_die", Sound::AnimalDeath},
        // An animal's clips are its species row's, by event: a roar is a call, not a death.
        {"lion_roar", Sound::AnimalCall},
        {"elephant_trumpet", Sound::AnimalCall},
        {"alligator_die", Sound::AnimalDeath},
        {"wolf_howl", Sound::None},
        // "ui" clicks only as a word of its own.
        {"ui_back", Sound::Click},
        {"fruit_squish", Sound::None},
        {"quiet", Sound::None},
        {"ButtonClick", Sound::Click},
        {"LevelWin", Sound::Win},
        {"reload", Sound::Reload},
        {"coins", Sound::Coin},
        {"wind", Sound::None},
        {"win_jingle", Sound::Win},
        {"predator_warning", Sound::Warning},
    };
    for (const auto& [clip, sound] : cases) EXPECT_EQ(SoundBank::SoundFor(clip), sound) << clip;
    const SoundBank bank;
    for (Sound sound : {Sound::Shot, Sound::Impact, Sound::AnimalDeath, Sound::AnimalCall, Sound::Click,
                        Sound::Win, Sound::Music, Sound::Warning}) {
        ASSERT_TRUE(bank.Get(sound));
        EXPECT_GT(bank.Get(sound)->size(), 1000u);
        for (float sample : *bank.Get(sound)) ASSERT_TRUE(std::isfinite(sample));
    }
}

// The samples are 1 to 100 ms, so by rank the median is the 50th, exactly 50 ms, where averaging
// the middle two would give 50.5. With no samples the answer is 0. The summary's 20 fps is 1 /
// 0.050.
TEST(FrameStatsTest, MedianAndNinetyNinthPercentileByRank) {
    front::FrameStats stats;
    EXPECT_EQ(stats.Percentile(0.5), 0.0);
    for (int i = 1; i <= 100; ++i) stats.Add(i / 1000.0);
    EXPECT_DOUBLE_EQ(stats.Percentile(0.5), 0.050);
    EXPECT_DOUBLE_EQ(stats.Percentile(0.99), 0.099);
    EXPECT_NE(stats.Summary().find("median 50.00 ms (20 fps)"), std::string::npos) << stats.Summary();
}

// The sound output runs on SDL's dummy driver here: no device is needed.
class SoundDirectorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come before Open, because SDL reads the variable when it starts audio. The final
        // 1 replaces a value already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        director.Open();
    }
    Runtime runtime;
    front::SoundDirector director;
};

TEST_F(SoundDirectorTest, TheMusicPlaysWhileItsObjectIsActiveAndTheOneShotsOnce) {
    GameObject& music = runtime.CreateObject("bgMusic");
    auto& source = music.AddComponent<AudioSource>();
    source.clip = "bgMusic";
    source.loop = true;
    source.volume = 0.6f;
    source.Play();
    GameObject& gun = runtime.CreateObject("Gun");
    gun.AddComponent<AudioSource>().PlayOneShot("sniperFire");
    gun.GetComponent<AudioSource>()->PlayOneShot("wind");  // no sound of that name: silent
    director.Update(runtime, Vec3(0.0f), Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(director.MusicVolume(), 0.6f);
    EXPECT_EQ(director.OneShotsPlayed(), 1);  // the music's own play event does not start a second copy
    // A second update with no new play request must leave the count at 1, so a request is used up
    // once handled.
    director.Update(runtime, Vec3(0.0f), Vec3(1, 0, 0));
    EXPECT_EQ(director.OneShotsPlayed(), 1);

    // Nothing calls Stop on the source; deactivating its object is enough to bring the music to 0.
    music.SetActive(false);
    director.Update(runtime, Vec3(0.0f), Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(director.MusicVolume(), 0.0f);
}

// The master volume is set once and stays 0.8 throughout, so pausing must mute the output without
// overwriting that setting.
TEST_F(SoundDirectorTest, APausedGameIsSilentAndSoundsAgainWhereItWas) {
    runtime.Audio().masterVolume = 0.8f;
    director.Update(runtime, Vec3(0.0f), Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(director.OutputVolume(), 0.8f);
    runtime.Application().paused = true;
    director.Update(runtime, Vec3(0.0f), Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(director.OutputVolume(), 0.0f);
    runtime.Application().paused = false;
    director.Update(runtime, Vec3(0.0f), Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(director.OutputVolume(), 0.8f);
}

}  // namespace
}  // namespace ws::test

namespace {
// Three indices make one triangle. A mesh used by several parts is counted once for each of them,
// which reflects what is drawn rather than what is stored.
std::size_t Triangles(const ws::front::ModelLibrary& library, const ws::front::Model& model) {
    std::size_t count = 0;
    for (const ws::front::ModelPart& part : model.parts)
        count += library.Meshes()[static_cast<std::size_t>(part.mesh)].indices.size() / 3;
    return count;
}
}  // namespace

// Each species' model is built to its catalogue row, the numbers its hit boxes are made
// of; a row with no model of its own is drawn as the plain animal in its proportions.
TEST(ModelLibraryTest, AnAnimalsModelIsBuiltToItsSpeciesRow) {
    const ws::front::ModelLibrary library;
    const struct {
        const char* model;
        float legLength, halfWidth;
    } cases[] = {{"deer", 0.85f, 0.21f}, {"hippopotamus", 0.5f, 0.65f}, {"elephant", 1.4f, 0.75f}};
    for (const auto& c : cases) {
        const int model = library.Find(c.model);
        ASSERT_GE(model, 0) << c.model;
        EXPECT_FLOAT_EQ(library.Get(model).legLength, c.legLength) << c.model;
        EXPECT_FLOAT_EQ(library.Get(model).bodyHalfWidth, c.halfWidth) << c.model;
    }
    const ws::front::AnimalRows rows = ws::front::AnimalRows::Parse(R"({"species": [
        {"model": "wolf", "body": {"length": 1.2, "width": 0.36, "thickness": 0.5, "legLength": 0.6},
         "sounds": {"call": "wolf_howl", "death": "wolf_die"}}, {"model": "elk"}]})");
    ASSERT_EQ(rows.Rows().size(), 1u) << "the row lacking its body is left out";
    EXPECT_EQ(rows.EventOf("wolf_howl"), ws::front::AnimalEvent::Call);
    EXPECT_EQ(rows.EventOf("wolf_die"), ws::front::AnimalEvent::Death);
    EXPECT_FALSE(rows.EventOf("wolf"));
    for (const ws::front::AnimalRow& row : ws::front::AnimalRows::BuiltIn().Rows())
        EXPECT_GE(library.Find(row.model), 0) << row.model;
}

TEST(ModelLibraryTest, EveryAnimalHasATinyOneMeshVersionOfItsOwnSize) {
    const ws::front::ModelLibrary library;
    int animals = 0;
    std::size_t tinyTriangles = 0, farTriangles = 0;
    for (const ws::front::Model& model : library.Models()) {
        // A negative index means the model has no such version; animals without a far one have
        // nothing to compare against.
        if (!model.animal || model.far < 0) continue;
        ++animals;
        ASSERT_GE(model.tiny, 0) << model.name;
        const ws::front::Model& tiny = library.Get(model.tiny);
        const ws::front::Model& far = library.Get(model.far);
        EXPECT_EQ(tiny.name, model.name + ws::front::kTinySuffix);
        EXPECT_EQ(tiny.parts.size(), 1u) << model.name;
        EXPECT_TRUE(tiny.animal) << model.name;  // it still falls over when shot
        // One instance instead of a part each; never more triangles (a striped body keeps
        // its bands).
        EXPECT_LE(Triangles(library, tiny), Triangles(library, far)) << model.name;
        // With the tiny version at one part, this also requires the far version to have at least
        // two.
        EXPECT_LT(tiny.parts.size(), far.parts.size()) << model.name;
        tinyTriangles += Triangles(library, tiny);
        farTriangles += Triangles(library, far);
        // Baked in the standing pose it fills the far model's bounds (which add up each
        // part's own), so the switch shows no jump in size and culling still holds.
        EXPECT_LE(tiny.radius, far.radius * 1.001f) << model.name;
        // Together with the upper limit this allows a tiny radius from 0.7 to 1.001 times the far
        // one: for a far radius of 2, between 1.4 and 2.002.
        EXPECT_GT(tiny.radius, far.radius * 0.7f) << model.name;
    }
    // Keeps the test from passing when the loop skipped nearly every model.
    EXPECT_GE(animals, 5);
    // Single animals may tie on triangles, but the total over all of them must be strictly
    // smaller.
    EXPECT_LT(tinyTriangles, farTriangles);
    EXPECT_EQ(library.Find("no such model"), -1);
}
