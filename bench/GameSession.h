#pragma once
// A fresh engine for the benchmarks of the game's scenes: a temporary data folder, the game's
// process-wide state as at a new launch, the simulated services answering at once, the
// network reachable, and drawing into a 1280 x 720 target when asked to draw.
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
#include "game/data/App.h"
#include "game/scenes/Scenes.h"
#include "tests/game/scenes/GameStatics.h"

namespace zv_bench {

inline constexpr float kFrame = 1.0f / 60.0f;

class GameSession {
  public:
    explicit GameSession(bool draw = true) {
        char tmpl[] = "/tmp/zv-bench-game-XXXXXX";
        _folder = mkdtemp(tmpl);
        zv::Log::SetMinLevel(zv::LogLevel::Warning);
        zv::Log::SetStderrMinLevel(zv::LogLevel::Error);
        zv::DataFolder::Set(_folder);
        zv::PrefStore::Shared().Close();
        zv::PlayerPrefs::DeleteAll();
        zv::Reachability::SetOverride(true);
        zorvane::test::ResetGameStatics();
        _engine = std::make_unique<zv::Engine>();
        zv::SdkSettings fast;
        fast.presentation.seconds = 0.0f;
        zv::SdkServices::Install(*_engine, fast);
        zv::Screen::SetSize(1280, 720);
        if (draw) zv::RenderSystem::Current().SetDisplay(std::make_shared<zv::RenderTexture>(1280, 720));
        zorvane::RegisterScenes();
        zv::Input::Reset();
    }
    ~GameSession() {
        zv::Tweens::KillAll();
        _engine.reset();
        zorvane::test::ResetGameStatics();
        zv::Reachability::SetOverride(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }
    zv::Engine& engine() { return *_engine; }

  private:
    std::string _folder;
    std::unique_ptr<zv::Engine> _engine;
};

}  // namespace zv_bench
