#pragma once
// A fresh game for one benchmark: its own engine over a temporary data folder, the player's
// settings in memory, the simulated services answering at once, the network reachable, the
// game's scenes registered, and drawing into a 1280 x 720 off-screen target.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/net/Reachability.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefStore.h"
#include "engine/tween/Tweens.h"
#include "game/scenes/Scenes.h"
#include "tests/game/scenes/GameStatics.h"

namespace zv::bench {

class BenchSession {
  public:
    BenchSession() {
        char tmpl[] = "/tmp/zv-bench-XXXXXX";
        _folder = mkdtemp(tmpl);
        Log::SetMinLevel(LogLevel::Warning);
        Log::SetStderrMinLevel(LogLevel::Error);
        DataFolder::Set(_folder);
        PrefStore::Shared().Close();
        PlayerPrefs::DeleteAll();
        Reachability::SetOverride(true);
        zorvane::test::ResetGameStatics();
        _engine = std::make_unique<Engine>();
        SdkSettings fast;
        fast.presentation.seconds = 0.0f;
        SdkServices::Install(*_engine, fast);
        Screen::SetSize(1280, 720);
        RenderSystem::Current().SetDisplay(std::make_shared<RenderTexture>(1280, 720));
        zorvane::RegisterScenes();
        Input::Reset();
    }
    ~BenchSession() {
        Tweens::KillAll();
        _engine.reset();
        zorvane::test::ResetGameStatics();
        Reachability::SetOverride(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

    Engine& engine() { return *_engine; }

  private:
    std::string _folder;
    std::unique_ptr<Engine> _engine;
};

}  // namespace zv::bench
