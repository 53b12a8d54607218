/*
 * Tests built on UiTest run the same Reset before and after their body, so state held by the app,
 * the music manager and the replay event link does not carry over. The first call to Folder makes
 * a temporary folder and moves the resources root there. WriteText and WriteClip both go through
 * Folder, so either can be the first call, and both refresh the resources once the file is
 * written. The destructor moves the root back before it deletes the folder.
 */
#pragma once
// A fresh engine with the player's settings in memory, the sound and effect registries of a
// new process, and, on demand, a resources folder of the test's own (templates and short
// WAV clips).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PrefStore.h"
#include "game/data/App.h"
#include "game/data/UserData.h"
#include "game/physics/ReplayEventLink.h"
#include "game/ui/MusicManager.h"
#include "tests/support/TestEngine.h"

namespace zorvane::test {

// A variable that is set but empty counts as unset; the fallback is relative to the working
// directory.
inline std::string ShippedResources() {
    const char* env = std::getenv("ZV_RESOURCES");
    return env && *env ? env : "resources";
}

// A mono 16-bit clip of `seconds` at 8 kHz (a quiet tone).
inline std::shared_ptr<zv::AudioClip> ToneClip(const std::string& name, float seconds) {
    // The fraction of a frame is cut off: 0.5 s gives 4000 frames.
    const int frames = static_cast<int>(seconds * 8000.0f);
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    // A sawtooth from -2000 up to 1900 in steps of 100 that repeats every 40 frames, which is 200
    // Hz at this rate.
    for (int i = 0; i < frames; ++i)
        samples[static_cast<size_t>(i)] = static_cast<int16_t>((i % 40) * 100 - 2000);
    return zv::AudioClip::Create(name, 1, 8000, std::move(samples));
}

class UiTest : public zv::test::EngineTest {
  protected:
    UiTest() {
        zv::PrefStore::Shared().Close();
        zv::PlayerPrefs::DeleteAll();
        Reset();
    }
    ~UiTest() override {
        Reset();
        if (!_folder.empty()) {
            // The root must leave the test's folder before the folder is deleted, or it would name
            // a path that no longer exists.
            zv::Resources::SetRoot(ShippedResources());
            std::error_code ec;
            // The overload with an error code reports a failed delete without throwing, which
            // matters inside a destructor.
            std::filesystem::remove_all(_folder, ec);
        }
    }
    static void Reset() {
        App::ResetForTests();
        MusicManager::ResetForTests();
        ReplayEventLink::Disconnect(nullptr);
    }

    static void SetSound(bool on) { App::UserData().Sound().Set(on); }

    // A resources folder of the test's own, used from now on.
    std::string Folder() {
        if (_folder.empty()) {
            char tmpl[] = "/tmp/zv-ui-XXXXXX";
            // mkdtemp overwrites the X characters in place, so the template has to be a writable
            // array.
            _folder = mkdtemp(tmpl);
            std::ofstream(_folder + "/RESOURCES.md") << "test";
            zv::Resources::SetRoot(_folder);
        }
        return _folder;
    }
    void WriteText(const std::string& relative, const std::string& text) {
        const std::filesystem::path p = Folder() + "/" + relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
        // The temporary stream above closes at the end of its statement, so the whole text is in
        // the file before the refresh.
        zv::Resources::Refresh();
    }
    // A WAV file of `seconds` under the test's folder ("Sounds/Name" without extension).
    void WriteClip(const std::string& relative, float seconds) {
        const int frames = static_cast<int>(seconds * 8000.0f);
        std::vector<uint8_t> b;
        auto u32 = [&](uint32_t v) {
            // Low byte first, as WAV requires: 8000 (0x1f40) becomes 40 1f 00 00.
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        auto u16 = [&](uint16_t v) {
            b.push_back(static_cast<uint8_t>(v));
            b.push_back(static_cast<uint8_t>(v >> 8));
        };
        auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
        tag("RIFF");
        // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8
        // for the data header, then 2 per frame. A clip of 0.5 s gives 8036.
        u32(36 + static_cast<uint32_t>(frames) * 2);
        tag("WAVE");
        tag("fmt ");
        u32(16);
        // Format 1 is plain PCM. After it come one channel, the sample rate, the bytes per second
        // (8000 x 2), the bytes per frame and the bits per sample.
        u16(1);
        u16(1);
        u32(8000);
        u32(16000);
        u16(2);
        u16(16);
        tag("data");
        u32(static_cast<uint32_t>(frames) * 2);
        for (int i = 0; i < frames; ++i) u16(static_cast<uint16_t>((i % 40) * 100));
        const std::filesystem::path p = Folder() + "/" + relative + ".wav";
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        zv::Resources::Refresh();
    }

  private:
    std::string _folder;
};

}  // namespace zorvane::test
