// The persistent music player: one instance across scenes, the menu track and the playlist,
// volume and fades, and the pitch that may follow the time scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/ui/MusicManager.h"
#include "tests/game/ui/UiFixture.h"

namespace zorvane::test {
namespace {

using namespace zv;

// Puts a music player together, gives it orders through the static calls of MusicManager and reads
// the effect from the audio source behind Instance(). MakeTemplate has to come before the orders
// in a test that counts on the known volume and track lengths, because it writes the clips and the
// template before Init runs. Frames then lets time pass, so that tracks end, fades move and the
// pitch is brought up to date. Music() goes straight through Instance(), so it needs a player that
// exists.
class MusicTest : public UiTest {
  protected:
    // A player of our own: base volume 0.5, a 0.2-s menu track and three 0.3-s game tracks.
    void MakeTemplate(bool timeScaleDepended = false) {
        // The tracks are kept this short so that a few frames outlast them: at sixty frames a
        // second 0.2 s is 12 frames and 0.3 s is 18.
        WriteClip("Sounds/TestMenu", 0.2f);
        for (const char* t : {"Sounds/TestGame0", "Sounds/TestGame1", "Sounds/TestGame2"}) WriteClip(t, 0.3f);
        // The flag is spliced in as a bare word between two raw strings, so the parser reads a
        // JSON boolean and not a quoted string.
        WriteText("MusicManager.json", R"({"name": "MusicManager", "components": [
            {"type": "AudioSource", "playOnAwake": false, "volume": 0.5},
            {"type": "MusicManager", "_music": "", "_menuTrack": "Sounds/TestMenu",
             "_tracks": ["Sounds/TestGame0", "Sounds/TestGame1", "Sounds/TestGame2"],
             "_timeScaleDepended": )" + std::string(timeScaleDepended ? "true" : "false") +
                                           "}]}");
        MusicManager::Init();
        ASSERT_TRUE(MusicManager::IsInited());
    }
    AudioSource* Music() const { return MusicManager::Instance()->Music(); }
    // A source that has no clip yet gives an empty name instead of a null dereference.
    std::string ClipName() const { return Music()->Clip() ? Music()->Clip()->Path() : std::string(); }
};

TEST_F(MusicTest, ShippedTemplateMakesAPlayerWithMenuTrackAndPlaylist) {
    MusicManager::Init();
    ASSERT_TRUE(MusicManager::IsInited());
    EXPECT_EQ(MusicManager::Instance()->GetGameObject()->Name(), "MusicManager(Clone)");
    MusicManager::PlayMenuMusic();
    ASSERT_TRUE(Music()->Clip());
    EXPECT_GT(Music()->Clip()->Length(), 1.0f);
    EXPECT_TRUE(Music()->IsPlaying());
}

TEST_F(MusicTest, OnePlayerSurvivesSceneChanges) {
    // Scene A has no player code at all, while scene B calls Init again, so the player has to
    // outlive both kinds of load.
    Engine::RegisterScene("MusicTestA", [] {});
    Engine::RegisterScene("MusicTestB", [] { MusicManager::Init(); });
    MakeTemplate();
    MusicManager* first = MusicManager::Instance();
    MusicManager::Init();
    EXPECT_EQ(MusicManager::Instance(), first);
    MusicManager::PlayMenuMusic();
    engine->LoadScene("MusicTestA");
    Frames(2);
    engine->LoadScene("MusicTestB");
    Frames(2);
    EXPECT_EQ(MusicManager::Instance(), first);
    // Instance() alone would hide a duplicate, so the objects themselves are counted.
    EXPECT_EQ(engine->FindObjectsOfType<MusicManager>().size(), 1u);
    EXPECT_TRUE(MusicManager::IsMenuMusicPlaying());
    EXPECT_TRUE(Music()->IsPlaying()) << "the music plays on through the loads";
}

TEST_F(MusicTest, ASecondPlayerPlacedInASceneGoesAway) {
    MakeTemplate();
    MusicManager* first = MusicManager::Instance();
    // This goes past Init, so a second object is made from the template; the frame after it gives
    // that object time to go before the count.
    Resources::Instantiate("MusicManager");
    Frames(1);
    EXPECT_EQ(MusicManager::Instance(), first);
    EXPECT_EQ(engine->FindObjectsOfType<MusicManager>().size(), 1u);
}

TEST_F(MusicTest, WithoutTheTemplateThereIsNoMusicAndNoFailure) {
    Folder();  // an empty resources folder
    zv::test::LogCapture log;
    MusicManager::Init();
    EXPECT_FALSE(MusicManager::IsInited());
    EXPECT_TRUE(log.Contains("MusicManager"));
    // With no player there is nothing for these calls to act on, and the test fails if one of them
    // crashes. Two frames follow the fade request, so a fade would have had its chance to run.
    MusicManager::PlayMenuMusic();
    MusicManager::PlayMusic(-1);
    MusicManager::StopMusic(true);
    MusicManager::SetMusicVolume(0.3f, 0.5f);
    Frames(2);
    EXPECT_FALSE(MusicManager::IsMenuMusicPlaying());
    EXPECT_FALSE(MusicManager::IsMusicPlaying());
}

TEST_F(MusicTest, MenuTrackRepeatsUntilStopped) {
    MakeTemplate();
    MusicManager::PlayMenuMusic();
    EXPECT_TRUE(MusicManager::IsMenuMusicPlaying());
    EXPECT_FALSE(MusicManager::IsMusicPlaying());
    EXPECT_EQ(ClipName(), "Sounds/TestMenu");
    Frames(30);  // half a second: the 0.2-s track has ended twice
    EXPECT_TRUE(Music()->IsPlaying());
    EXPECT_EQ(ClipName(), "Sounds/TestMenu");
    MusicManager::StopMusic(false);
    EXPECT_FALSE(MusicManager::IsMenuMusicPlaying());
    // Thirty frames are longer than the track, so a restart after the stop would show here.
    Frames(30);
    EXPECT_FALSE(Music()->IsPlaying());
}

TEST_F(MusicTest, PausedMusicStaysPausedButAPauseOfTheSourceAloneRestartsTheTrack) {
    MakeTemplate();
    MusicManager::PlayMenuMusic();
    Frames(6);
    MusicManager::StopMusic(true);
    EXPECT_TRUE(Music()->IsPaused());
    // Half a second is more than the 0.2-s track, so the restart that follows a track's end would
    // have happened by now if the pause did not hold it back.
    Frames(30);
    EXPECT_FALSE(Music()->IsPlaying()) << "a paused player does not resume by itself";

    MusicManager::PlayMenuMusic();
    Frames(6);
    // Six frames put the position near 0.1 s. The check that follows makes sure it is far enough
    // along for a restart to show as a smaller time.
    const float before = Music()->Time();
    ASSERT_GT(before, 0.05f);
    MusicManager::PauseMusic();
    // PauseMusic leaves the menu track marked as playing, so the next frame finds a silent source
    // under that mark and starts the track over.
    EXPECT_TRUE(MusicManager::IsMenuMusicPlaying());
    Frames(1);
    EXPECT_TRUE(Music()->IsPlaying());
    EXPECT_LT(Music()->Time(), before) << "the menu track starts again from its beginning";
}

TEST_F(MusicTest, PlaylistMovesOnToAnotherRandomTrackAndNeverRepeatsTheLastOne) {
    MakeTemplate();
    // A fixed seed makes the draws the same on each run.
    Random::InitState(3);
    MusicManager::PlayMusic(-1);
    EXPECT_TRUE(MusicManager::IsMusicPlaying());
    EXPECT_FALSE(MusicManager::IsMenuMusicPlaying());
    EXPECT_NE(ClipName(), "Sounds/TestGame0") << "the first pick leaves track 0 out";
    // A new play shows as another clip or as the same clip started again.
    std::vector<std::string> played{ClipName()};
    std::string clip = ClipName();
    float time = Music()->Time();
    // Twelve plays of 0.3 s take about 3.6 s, and 400 frames are over 6 s, so the frame limit is
    // reached only when the playlist stalls.
    for (int i = 0; i < 400 && played.size() < 12; ++i) {
        Frames(1);
        // A track that followed itself keeps its name but its time falls, say from 0.28 to 0.01.
        // It is then stored as two equal neighbours, which the last loop rejects.
        if (ClipName() != clip || Music()->Time() < time) played.push_back(ClipName());
        clip = ClipName();
        time = Music()->Time();
    }
    // Without a minimum of plays the loop over neighbours could pass with nothing to compare.
    ASSERT_GE(played.size(), 8u);
    for (size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]);
}

TEST_F(MusicTest, PlayingATrackByIndex) {
    MakeTemplate();
    MusicManager::PlayMusic(2);
    EXPECT_EQ(ClipName(), "Sounds/TestGame2");
    zv::test::LogCapture log;
    // The template has tracks 0 to 2, so 7 is out of range: it is logged and the current clip
    // stays.
    MusicManager::PlayMusic(7);
    EXPECT_EQ(ClipName(), "Sounds/TestGame2");
    EXPECT_TRUE(log.Contains("No music track 7"));
}

TEST_F(MusicTest, VolumeIsClampedAndScaledByTheTemplateVolume) {
    MakeTemplate();
    // The stored value is the written one held within 0 to 1, and the source gets it times 0.5:
    // 1.5 is stored as 1 and heard as 0.5, 0.4 is heard as 0.2.
    const std::pair<float, float> cases[] = {{1.5f, 1}, {-0.3f, 0}, {0.4f, 0.4f}, {1, 1}};
    for (const auto& [written, stored] : cases) {
        MusicManager::SetMusicVolume(written);
        EXPECT_FLOAT_EQ(MusicManager::MusicVolume(), stored) << written;
        EXPECT_FLOAT_EQ(Music()->volume, stored * 0.5f) << written;
    }
    MusicManager::SetMusicVolume(0.6f, -1.0f);  // a negative time sets at once
    EXPECT_FLOAT_EQ(Music()->volume, 0.3f);
}

TEST_F(MusicTest, FadeStoresTheVolumeAtOnceAndReachesItOnRealTime) {
    MakeTemplate();
    Time::SetTimeScale(0.0f);  // the fade of a scene load runs while the world may be frozen
    MusicManager::SetMusicVolume(0.2f, 0.5f);
    EXPECT_FLOAT_EQ(MusicManager::MusicVolume(), 0.2f);
    // The stored volume is already the target while the source still stands where the fade begins.
    EXPECT_FLOAT_EQ(Music()->volume, 0.5f);
    Frames(15);  // a quarter of a second
    // The fade goes from 0.5 to 0.2 * 0.5 = 0.1 over 30 frames. After 15 the volume must lie
    // strictly between the two, and after 35 it must have arrived.
    EXPECT_GT(Music()->volume, 0.1f + 1e-3f);
    EXPECT_LT(Music()->volume, 0.5f - 1e-3f);
    Frames(20);
    EXPECT_FLOAT_EQ(Music()->volume, 0.1f);
}

TEST_F(MusicTest, WritingTheVolumeEndsARunningFade) {
    MakeTemplate();
    MusicManager::SetMusicVolume(0.0f, 1.0f);
    Frames(10);
    MusicManager::SetMusicVolume(1.0f);
    // Were the first fade still alive, these 60 frames would carry it past its one-second end and
    // leave the volume at 0.
    Frames(60);
    EXPECT_FLOAT_EQ(Music()->volume, 0.5f);
}

TEST_F(MusicTest, PitchAndVolumeFollowTheTimeScaleWhenAsked) {
    MakeTemplate(true);
    MusicManager::PlayMenuMusic();
    Time::SetTimeScale(0.2f);
    Frames(1);
    EXPECT_FLOAT_EQ(Music()->pitch, 0.2f);
    EXPECT_FLOAT_EQ(Music()->volume, 0.5f * 0.2f);
    MusicManager::SetIsTimeScaleDepended(false);
    EXPECT_FALSE(MusicManager::IsTimeScaleDepended());
    Frames(1);
    // The pitch is renewed with the frame, so it is back at 1, while the volume keeps 0.5 * 0.2 =
    // 0.1 until it is written again.
    EXPECT_FLOAT_EQ(Music()->pitch, 1.0f);
    EXPECT_FLOAT_EQ(Music()->volume, 0.1f) << "the volume waits for the next volume write";
    MusicManager::SetMusicVolume(1.0f);
    EXPECT_FLOAT_EQ(Music()->volume, 0.5f);
}

}  // namespace
}  // namespace zorvane::test
