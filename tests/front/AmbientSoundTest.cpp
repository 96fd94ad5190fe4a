// The ambient loops: which one is heard, and that each is a sound worth hearing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "front/SoundBank.h"
#include "front/SoundDirector.h"

namespace ws::front {
namespace {

// Checks which ambient loop the sound director picks from the playing sources, and that the bank's
// loops are fit to be heard. The fixture creates sources in a runtime, and nothing the director
// reports changes until it is updated with that runtime. The last test needs neither of them and
// measures the samples directly.
class AmbientSound : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads this when audio is opened, so it has to come first; the dummy driver needs no
        // sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        director.Open();
    }
    AudioSource& Loop(const std::string& clip, float volume) {
        GameObject& object = runtime.CreateObject(clip);
        auto& source = object.AddComponent<AudioSource>();
        source.clip = clip;
        source.loop = true;
        source.volume = volume;
        source.Play();
        return source;
    }
    void Update() { director.Update(runtime, Vec3(0.0f), Vec3(1, 0, 0)); }

    Runtime runtime;
    SoundDirector director;
};

TEST_F(AmbientSound, TheLoudestPlayingAmbientLoopIsHeardBesideTheMusic) {
    Loop("bgMusic", 0.5f);
    AudioSource& birds = Loop("ambient_birds", 0.6f);
    Loop("ambient_wind", 0.3f);
    Update();
    // Birds at 0.6 beat wind at 0.3, and the music is not in that contest.
    EXPECT_EQ(director.Ambience(), Sound::AmbientBirds);
    EXPECT_FLOAT_EQ(director.MusicVolume(), 0.5f) << "the music goes on";
    EXPECT_EQ(director.OneShotsPlayed(), 0) << "a loop is not also a one-shot";
    // Silencing the louder loop leaves the wind as the only ambient one at the next update.
    birds.gameObject().SetActive(false);
    Update();
    EXPECT_EQ(director.Ambience(), Sound::AmbientWind);
}

TEST_F(AmbientSound, AnAmbientClipPlayedOnceOrNotLoopingIsNotTheAmbience) {
    AudioSource& once = Loop("ambient_insects", 0.6f);
    // The clip was started as a loop; clearing the flag alone must take it out of the choice.
    once.loop = false;
    once.PlayOneShot("ambient_wind");
    Update();
    EXPECT_EQ(director.Ambience(), Sound::None);
    EXPECT_EQ(director.OneShotsPlayed(), 0);
}

TEST(AmbientLoops, EachIsALongAudibleLoopWithinFullScaleAndNamedByItsWord) {
    const struct {
        const char* clip;
        Sound sound;
    } cases[] = {{"ambient_wind", Sound::AmbientWind},
                 {"Ambience_Birds", Sound::AmbientBirds},
                 {"ambient_insects", Sound::AmbientInsects},
                 {"ambient_night", Sound::AmbientInsects},
                 {"ambient_river", Sound::AmbientWind},
                 // The landscapes' beds, one per biome.
                 {"ambience_meadow", Sound::AmbientBirds},
                 {"ambience_savanna", Sound::AmbientSavanna},
                 {"ambience_marsh", Sound::AmbientMarsh},
                 {"ambience_evening", Sound::AmbientInsects}};
    SoundBank bank;
    for (const auto& c : cases) {
        // Several names share one sound, such as night with insects and river with wind, and
        // capital letters make no difference.
        EXPECT_EQ(SoundBank::SoundFor(c.clip), c.sound) << c.clip;
        const std::vector<float>& samples = *bank.Get(c.sound);
        // Also makes sure there are samples at all before the first and last are read below.
        ASSERT_GE(samples.size(), static_cast<std::size_t>(SoundBank::kSampleRate * 8)) << c.clip;
        double energy = 0.0;
        float peak = 0.0f;
        for (float s : samples) {
            // A NaN would slip past the peak check, because std::max keeps the old peak when the
            // comparison fails.
            ASSERT_TRUE(std::isfinite(s));
            energy += static_cast<double>(s) * s;
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LE(peak, 1.0f) << c.clip;
        // This is the root of the mean square: a sine peaking at 0.01 gives about 0.007 and
        // passes, near silence does not.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 0.005) << c.clip << " is heard";
        // No click at the loop point.
        EXPECT_LT(std::abs(samples.back() - samples.front()), 0.05f) << c.clip;
    }
}

}  // namespace
}  // namespace ws::front
