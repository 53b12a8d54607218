#pragma once
// A fresh engine with the game's scenes registered, a temporary data folder, the player's
// settings in memory, the simulated services answering at once, the network reachable, and
// a simulated pointer. Pictures of the screen are written to $ZV_SCREENSHOTS when it is set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/Reachability.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/Sl.h"
#include "game/scenes/Scenes.h"
#include "game/services/PellaryBridge.h"
#include "game/ui/Loading.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuArt.h"
#include "game/ui/MessageBox.h"
#include "game/ui/MusicManager.h"
#include "game/ui/Timer.h"
#include "tests/game/scenes/GameStatics.h"
#include "tests/support/TestEngine.h"

namespace zorvane::test {

class SceneTest : public zv::test::EngineTest {
  protected:
    explicit SceneTest(int width = 1280, int height = 720) {
        char tmpl[] = "/tmp/zv-scenes-XXXXXX";
        _folder = mkdtemp(tmpl);
        zv::DataFolder::Set(_folder);
        zv::PrefStore::Shared().Close();
        zv::PlayerPrefs::DeleteAll();
        zv::Reachability::SetOverride(true);
        zv::SdkSettings fast;
        fast.presentation.seconds = 0.0f;
        zv::SdkServices::Install(*engine, fast);
        zv::Screen::SetSize(width, height);
        ResetGameStatics();
        RegisterScenes();
        zv::Input::Reset();
    }
    ~SceneTest() override {
        zv::Reachability::SetOverride(std::nullopt);
        zv::Tweens::KillAll();
        engine.reset();
        ResetGameStatics();
        zv::Screen::SetSize(1280, 720);
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }

    // Frames until `done` holds, at most `limit` of them; whether it came to hold.
    template <class F>
    bool RunUntil(F&& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Boot from "First" until the menu is built and its cover has gone.
    bool BootToMenu() {
        engine->LoadSceneNow("First");
        return RunUntil([this] { return engine->ActiveSceneName() == "Menu" && !Loading::IsVisible(); });
    }

    static zv::Vector2 CentreOf(zv::GameObject* go) {
        auto* rect = go->GetComponent<zv::RectTransform>();
        const zv::Rect r = rect->WorldRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // A press and release of the primary pointer at a screen point (two frames).
    void ClickAt(zv::Vector2 p) {
        zv::Input::QueueMousePosition(p);
        Frames(1);
        zv::Input::QueueMouseButton(0, true);
        Frames(1);
        zv::Input::QueueMouseButton(0, false);
        Frames(1);
    }
    void Click(zv::GameObject* go) { ClickAt(CentreOf(go)); }

    // The ad services (AddServiceObjects) run on threads of their own: frames until a rewarded
    // ad of the network is ready to show, whatever else the machine is busy with.
    bool WaitForRewardedAd(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            zv::SdkServices::Get().WaitIdle();
            Frames(1);
            PellaryBridge* bridge = PellaryBridge::instance.Get();
            if (bridge && bridge->canShowRewardHigh()) return true;
        }
        return false;
    }
    // Frames until `done` holds, or long enough for an ad to have been shown and closed.
    template <class Done>
    bool LetTheAdsPlay(Done done, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            zv::SdkServices::Get().WaitIdle();
            if (done()) return true;
            Frames(2);
        }
        return done();
    }
    zv::GameObject* Find(const std::string& path) { return zv::GameObject::Find(path); }

    // Writes a picture of the screen as it is now when pictures are asked for.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("ZV_SCREENSHOTS");
        if (!dir || !*dir) return;
        std::filesystem::create_directories(dir);
        const std::string file = std::string(dir) + "/" + name + "_" + std::to_string(zv::Screen::Width()) +
                                 "x" + std::to_string(zv::Screen::Height()) + ".png";
        EXPECT_TRUE(zv::Screenshot::Save(file, zv::Screen::Width(), zv::Screen::Height())) << file;
    }

  private:
    std::string _folder;
};

}  // namespace zorvane::test
