/*
 * Checks sound clips and sources without a real sound card: WAV bytes built in memory go through
 * the reader, and sources are played, paused, looped and stopped while engine frames are counted.
 * The length of a play is measured as the number of 1/60 s frames until the source reports
 * silence, so what is tested is the source's own account of time and not the sound heard. Listener
 * pause, time scale and device silence are shared by the sources, and a test that changes one puts
 * it back before it goes on. The last test loads the sounds the game ships with.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "tests/support/TestEngine.h"

namespace zv {
namespace {

using test::EngineTest;
using test::LogCapture;

// Tests never reach a real sound card: OpenAL's null device, unless the caller chose otherwise.
[[maybe_unused]] const bool g_nullDevice = [] {
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    // The value is of no use in itself. Being a global's initialiser makes the setenv run before
    // the first test body, and so before a test opens the device and OpenAL picks its driver.
    return true;
}();

// The bytes of a WAV file.
std::vector<uint8_t> Wav(int channels, int rate, int bits, int frames, uint16_t format = 1,
                         bool withData = true) {
    std::vector<uint8_t> out;
    // WAV numbers are stored low byte first: 8000 is 0x1F40 and goes out as 40 1F 00 00.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Copies four characters and leaves out the string's closing zero, since chunk names have a
    // fixed length.
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    // A frame holds one sample for each channel, so 100 stereo frames of 16 bits take 400 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * bits / 8);
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("LIST");  // a chunk the reader must step over
    // The chunk states 3 bytes but takes up 4, because RIFF pads chunks to an even length. A
    // reader that skipped just 3 would look for "fmt " one byte too early.
    put32(3);
    out.insert(out.end(), {'a', 'b', 'c', 0});  // odd size, padded
    tag("fmt ");
    put32(16);
    put16(format);
    put16(static_cast<uint16_t>(channels));
    put32(static_cast<uint32_t>(rate));
    // Bytes a second, then bytes a frame: 22050 Hz mono at 16 bits gives 44100 and 2.
    put32(static_cast<uint32_t>(rate * channels * bits / 8));
    put16(static_cast<uint16_t>(channels * bits / 8));
    put16(static_cast<uint16_t>(bits));
    // Without this chunk the format is complete and valid, which lets a test reach the reader's
    // complaint about missing sound data.
    if (withData) {
        tag("data");
        put32(dataBytes);
        for (uint32_t i = 0; i < dataBytes; ++i) out.push_back(static_cast<uint8_t>(i * 37));
    }
    return out;
}

// A mono clip built straight from samples, with no file involved. 0.5 s at the default rate is
// 11025 samples.
std::shared_ptr<AudioClip> Clip(float seconds, int rate = 22050) {
    return AudioClip::Create("Tone", 1, rate,
                             std::vector<int16_t>(static_cast<size_t>(seconds * rate), 1000));
}

TEST(AudioClip, WavFormatsGiveTheirLength) {
    struct Case {
        int channels, rate, bits, frames;
        float seconds;
    };
    // The length is frames divided by rate, whatever the channels and bits: 11025 / 22050 is 0.5 s
    // and 2000 / 8000 is 0.25 s. A reader that counted samples for frames would double the stereo
    // lengths.
    const Case cases[] = {{1, 22050, 16, 11025, 0.5f},
                          {2, 44100, 16, 44100, 1.0f},
                          {1, 8000, 8, 2000, 0.25f},
                          {2, 22050, 8, 22050, 1.0f}};
    for (const Case& c : cases) {
        std::string error;
        auto clip = AudioClip::FromWav(Wav(c.channels, c.rate, c.bits, c.frames), "x", &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->SampleFrames(), c.frames);
        EXPECT_NEAR(clip->Length(), c.seconds, 1e-5);
    }
}

TEST(AudioClip, EightBitSamplesAreCentredOnZero) {
    std::vector<uint8_t> wav = Wav(1, 8000, 8, 3);
    // The data chunk comes last and Wav adds no padding after it, so the three samples are the
    // last three bytes.
    const size_t data = wav.size() - 3;
    wav[data] = 128;
    wav[data + 1] = 255;
    wav[data + 2] = 0;
    auto clip = AudioClip::FromWav(wav, "x");
    ASSERT_TRUE(clip);
    // Eight-bit WAV samples are unsigned with silence at 128. Taking 128 off and multiplying by
    // 256 gives 0 for 128, 32512 for 255 and -32768 for 0.
    EXPECT_EQ(clip->Samples()[0], 0);
    EXPECT_EQ(clip->Samples()[1], 127 << 8);
    EXPECT_EQ(clip->Samples()[2], -32768);
}

TEST(AudioClip, FilesWeCannotPlayAreRefusedWithAReason) {
    struct Case {
        std::vector<uint8_t> data;
        const char* reason;
    };
    std::vector<uint8_t> truncatedFormat = Wav(1, 22050, 16, 10);
    // The RIFF header and the LIST chunk take 12 bytes each, so "fmt " starts at byte 24 and its
    // size field at 28. Cutting at 30 ends the file in the middle of that field.
    truncatedFormat.resize(30);
    // The cases built by Wav differ from a playable file in one respect each: the format code, the
    // bits, the channels, the data chunk or the rate. That way the reason given can come from that
    // one check.
    const Case cases[] = {
        {{'n', 'o', 'p', 'e'}, "not a WAV"},
        {Wav(1, 22050, 16, 100, 3), "PCM"},
        {Wav(1, 22050, 24, 100), "16-bit"},
        {Wav(6, 22050, 16, 100), "stereo"},
        {Wav(1, 22050, 16, 100, 1, false), "no sound data"},
        {Wav(1, 10, 16, 100), "rate"},
        {truncatedFormat, "format"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::FromWav(c.data, "x", &error), nullptr) << c.reason;
        // Just a part of the message is compared, so the wording around it may change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AudioClip, TruncatedDataKeepsWhatIsThere) {
    std::vector<uint8_t> wav = Wav(1, 22050, 16, 1000);
    // 1000 mono frames of 16 bits are 2000 bytes. The chunk header still states 2000 after the
    // cut, so the reader has to go by the bytes present, which make 500 frames.
    wav.resize(wav.size() - 1000);  // half the samples are gone
    auto clip = AudioClip::FromWav(wav, "x");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->SampleFrames(), 500);
}

TEST(AudioClip, MissingSoundGivesNoneAndALogLine) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Sounds/NoSuchSound"), nullptr);
    EXPECT_TRUE(log.Contains("Sound not found: Sounds/NoSuchSound"));
}

class AudioSourceTest : public EngineTest {
  protected:
    // The default clip of 0.5 s is 30 frames at pitch 1, the number that many expectations below
    // start from.
    AudioSource* Source(std::shared_ptr<AudioClip> clip = Clip(0.5f)) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }
    // Frames of 1/60 s until the source stops; -1 when it still plays after `limit`.
    int FramesUntilSilent(AudioSource* s, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (!s->IsPlaying()) return i;
        }
        return -1;
    }
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthDividedByThePitch) {
    struct Case {
        float pitch;
        int frames;  // 1/60 s each
    };
    // 30 frames divided by the pitch: 30 / 10 is 3 and 30 / 0.2 is 150.
    const Case cases[] = {{1.0f, 30}, {2.0f, 15}, {0.5f, 60}, {10.0f, 3}, {0.2f, 150}};
    for (const Case& c : cases) {
        AudioSource* s = Source();
        s->pitch = c.pitch;
        s->Play();
        EXPECT_TRUE(s->IsPlaying());
        EXPECT_EQ(FramesUntilSilent(s), c.frames) << "pitch " << c.pitch;
        EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, TimeScaleDoesNotStretchSoundsButPitchZeroHoldsThem) {
    AudioSource* s = Source();
    Time::SetTimeScale(0.2f);
    s->Play();
    // If sounds followed the time scale, 0.2 would stretch the clip to 150 frames.
    EXPECT_EQ(FramesUntilSilent(s), 30);
    Time::SetTimeScale(1.0f);
    s->pitch = 0.0f;
    s->Play();
    // Far longer than the clip. At pitch 0 the source still counts as playing but its place does
    // not move, which is why the full 30 frames remain once the pitch is 1 again.
    Frames(100);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    s->pitch = -3.0f;  // counts as 0
    Frames(10);
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    s->pitch = 1.0f;
    EXPECT_EQ(FramesUntilSilent(s), 30);
}

TEST_F(AudioSourceTest, PitchChangedWhilePlayingChangesTheRestOfThePlay) {
    AudioSource* s = Source();
    s->Play();
    Frames(15);  // a quarter of a second at pitch 1
    EXPECT_NEAR(s->Time(), 0.25f, 1e-4);
    // A new pitch applies to what is left and not to what has been played: 0.25 s at half pitch
    // takes 0.5 s, or 30 frames, and the whole play lasts 45.
    s->pitch = 0.5f;  // the other quarter second takes half a second
    EXPECT_EQ(FramesUntilSilent(s), 30);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWrapsTheTime) {
    AudioSource* s = Source();
    s->loop = true;
    s->Play();
    Frames(100);  // 1.667 s of a 0.5 s clip
    EXPECT_TRUE(s->IsPlaying());
    // 1.667 s is three passes of 0.5 s and 0.167 s of a fourth. That leaves 0.333 s, the 20 frames
    // expected once looping is off.
    EXPECT_NEAR(s->Time(), 1.0f / 6.0f, 1e-3);
    s->loop = false;  // ends at the end of the current pass
    EXPECT_EQ(FramesUntilSilent(s), 20);
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopAndEndOnTheirOwn) {
    // With no main clip, whether the source is playing depends on its one-shots alone.
    AudioSource* s = Source(nullptr);
    s->PlayOneShot(Clip(0.25f), 0.5f);
    EXPECT_TRUE(s->IsPlaying());
    Frames(5);
    s->PlayOneShot(Clip(0.25f));
    EXPECT_EQ(s->OneShotCount(), 2);
    // The first one-shot has now had 15 frames and the second 10, so the second needs 5 more.
    Frames(10);  // the first has played its 0.25 s
    EXPECT_EQ(s->OneShotCount(), 1);
    EXPECT_TRUE(s->IsPlaying());
    Frames(5);
    EXPECT_EQ(s->OneShotCount(), 0);
    EXPECT_FALSE(s->IsPlaying());

    // They follow the source's pitch, and Stop ends them with the main clip.
    s->SetClip(Clip(1.0f));
    s->Play();
    s->pitch = 2.0f;
    // At pitch 2 this one-shot is over after 15 frames, half way through the main clip, and does
    // not change when the source falls silent.
    s->PlayOneShot(Clip(0.5f));
    EXPECT_EQ(FramesUntilSilent(s), 30);  // the main clip, 1 s at pitch 2
    s->Play();
    s->PlayOneShot(Clip(0.5f));
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->OneShotCount(), 0);
    LogCapture log;
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("no clip"));
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndPlayOrUnPauseGoesOn) {
    AudioSource* s = Source();
    s->Play();
    // 12 frames are 0.2 s, and the 100 frames spent paused add nothing. The 6 frames after UnPause
    // bring the place to 0.3 s.
    Frames(12);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    Frames(100);
    EXPECT_NEAR(s->Time(), 0.2f, 1e-4);
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    Frames(6);
    s->Pause();
    s->Play();  // resumes a paused clip
    EXPECT_NEAR(s->Time(), 0.3f, 1e-4);
    s->Play();  // restarts a playing one
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    Frames(6);
    s->Stop();
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    EXPECT_FALSE(s->IsPaused());
}

TEST_F(AudioSourceTest, SettingTheClipStopsItSoPlayStartsFromTheBeginning) {
    AudioSource* s = Source();
    s->Play();
    Frames(6);
    s->Pause();
    // Even the same clip set again drops the pause and the place held by it, so the Play below
    // cannot resume at 0.1 s.
    s->SetClip(s->Clip());
    EXPECT_FALSE(s->IsPaused());
    s->Play();
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    // The source is playing, and the jump leaves 0.05 s of the clip, which is 3 frames.
    s->SetTime(0.45f);
    EXPECT_EQ(FramesUntilSilent(s), 3);
}

TEST_F(AudioSourceTest, DisabledSourcesDoNotPlayAndDisablingStops) {
    AudioSource* s = Source();
    s->Play();
    // Disabling ends the play outright instead of pausing it. While disabled, Play and PlayOneShot
    // start nothing, and the refusal is logged.
    s->SetEnabled(false);
    EXPECT_FALSE(s->IsPlaying());
    LogCapture log;
    s->Play();
    s->PlayOneShot(Clip(0.1f));
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
    s->SetEnabled(true);
    s->Play();
    s->GetGameObject()->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    // Must come before the object is switched on again, or enabling it would start the clip by
    // itself.
    s->playOnAwake = false;
    s->GetGameObject()->SetActive(true);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    EXPECT_FALSE(s->IsPlaying());  // no clip yet
    s->SetClip(Clip(0.5f));
    // Switching the object off and on enables the source again, this time with a clip to start.
    // SetClip alone starts nothing.
    s->GetGameObject()->SetActive(false);
    s->GetGameObject()->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    s->playOnAwake = false;
    s->GetGameObject()->SetActive(false);
    s->GetGameObject()->SetActive(true);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySound) {
    AudioSource* s = Source();
    s->Play();
    // Unlike Pause on a source, this leaves IsPlaying true. 60 frames are twice the clip's length,
    // and none of them counts against it.
    AudioListener::SetPaused(true);
    Frames(60);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    AudioListener::SetPaused(false);
    EXPECT_EQ(FramesUntilSilent(s), 30);
}

TEST_F(AudioSourceTest, DestroyingTheObjectEndsItsSounds) {
    AudioSource* s = Source();
    s->loop = true;
    s->Play();
    Object::Destroy(s->GetGameObject());
    Frames(2);
    // The object may be gone by now, so s serves here as an address to compare and must not be
    // followed.
    for (AudioSource* a : AudioSource::All()) EXPECT_NE(a, s);
}

TEST_F(AudioSourceTest, WithoutADeviceSoundsKeepTheirStateAndJoinInWhenOneOpens) {
    // Goes silent before the source exists, so the play begins with no device to carry it.
    AudioDevice::Get().SetSilent(true);
    EXPECT_FALSE(AudioDevice::Get().IsOpen());
    AudioSource* s = Source();
    s->Play();
    s->PlayOneShot(Clip(0.25f));
    // 0.25 s: the one-shot has run out and the main clip is half way, just as with a device. The
    // other 15 frames are played after the device opens.
    Frames(15);
    EXPECT_EQ(s->OneShotCount(), 0);
    EXPECT_TRUE(s->IsPlaying());
    AudioDevice::Get().SetSilent(false);  // opens again (the null device under the tests)
    EXPECT_EQ(FramesUntilSilent(s), 15);
}

TEST_F(AudioSourceTest, TheNullDeviceOpensUnderTheTests) {
    // Holds when the caller left the variable unset or set it to "null", as the initialiser above
    // does not replace a value.
    ASSERT_STREQ(std::getenv("ALSOFT_DRIVERS"), "null");
    EXPECT_TRUE(AudioDevice::Get().IsOpen());
    AudioSource* s = Source();
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    // OpenAL keeps 0 as the name for no buffer, so another number means that the clip's samples
    // have a buffer on the device.
    EXPECT_NE(s->Clip()->DeviceBuffer(), 0u);
}

TEST_F(AudioSourceTest, TemplatesNameClipsAndSourceSettings) {
    const Json tree = Json::parse(R"({"name": "Saw", "components": [
        {"type": "AudioSource", "clip": "Sounds/NoSuchSawSound", "loop": true, "pitch": 1.5, "volume": 0.25, "playOnAwake": false}]})");
    LogCapture log;
    GameObject* go = ObjectTree::Build(tree, nullptr, "test");
    auto* s = go->GetComponent<AudioSource>();
    ASSERT_TRUE(s);
    // A sound that cannot be found leaves the clip null and a log line, and the settings that
    // follow it in the template still apply.
    EXPECT_EQ(s->Clip(), nullptr);
    EXPECT_TRUE(log.Contains("Sound not found"));
    EXPECT_TRUE(s->loop);
    EXPECT_FLOAT_EQ(s->pitch, 1.5f);
    EXPECT_FLOAT_EQ(s->volume, 0.25f);
    EXPECT_FALSE(s->playOnAwake);
    s->Play();  // nothing to play
    EXPECT_FALSE(s->IsPlaying());
    // A copy keeps a clip made at run time.
    s->SetClip(Clip(0.5f));
    // The two sources end up with the same clip pointer, so the copy shares the samples and does
    // not duplicate them. A clip made from samples has no file it could be loaded from again.
    GameObject* copy = Object::Instantiate(go);
    EXPECT_EQ(copy->GetComponent<AudioSource>()->Clip(), s->Clip());
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

TEST(ShippedSounds, EveryClipLoadsAsShortMonoSound) {
    const std::vector<std::string> paths = Resources::List("Sounds", {".wav"});
    // Without a lower bound an empty listing would let the loop below pass without checking
    // anything.
    ASSERT_GE(paths.size(), 30u);
    for (const std::string& path : paths) {
        // A new capture for each path, so an error counted at the end belongs to the sound named
        // in the message.
        LogCapture log;
        auto clip = AudioClip::Load(path);
        ASSERT_TRUE(clip) << path;
        EXPECT_EQ(clip->Channels(), 1) << path;
        EXPECT_EQ(clip->Frequency(), 22050) << path;
        EXPECT_GT(clip->Length(), 0.02f) << path;
        EXPECT_LT(clip->Length(), 12.0f) << path;
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << path;
    }
    // The names the game's templates use are found without regard to case.
    for (const char* name :
         {"Sounds/hit1", "Sounds/BONEBREAK2", "Sounds/Scream1", "Sounds/EngineLoop", "Sounds/MusicMenu"}) {
        EXPECT_TRUE(AudioClip::Load(name)) << name;
    }
}

}  // namespace
}  // namespace zv
