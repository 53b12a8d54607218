#pragma once
// A fresh engine with the simulated services of a temporary data folder, set to answer at
// once, and the boot scene's service objects on demand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/net/Reachability.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefStore.h"
#include "game/services/AdsManager.h"
#include "game/services/MediaryBridge.h"
#include "game/services/MediaryManager.h"
#include "game/services/PellaryBridge.h"
#include "game/services/ServiceKeys.h"
#include "game/services/ServiceObjects.h"
#include "tests/support/TestEngine.h"

namespace zorvane::test {

class TempFolder {
  public:
    TempFolder() {
        char tmpl[] = "/tmp/zv-services-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

inline zv::SdkSettings FastSettings() {
    zv::SdkSettings s;
    s.presentation.seconds = 0.0f;
    return s;
}

class ServicesTest : public zv::test::EngineTest {
  protected:
    explicit ServicesTest(zv::SdkSettings settings = FastSettings()) {
        zv::DataFolder::Set(folder.path);
        zv::PlayerPrefs::DeleteAll();
        zv::Reachability::SetOverride(true);
        sdk = &zv::SdkServices::Install(*engine, std::move(settings));
    }
    ~ServicesTest() override { zv::Reachability::SetOverride(std::nullopt); }

    // The boot scene's service objects, started and settled.
    void Boot() {
        AddServiceObjects();
        Settle();
    }
    // Lets every chain of worker notifications and main-thread steps run out.
    void Settle(int rounds = 6) {
        for (int i = 0; i < rounds; ++i) {
            sdk->WaitIdle();
            Frames(1);
        }
        sdk->WaitIdle();
    }
    void Configure(const std::function<void(zv::SdkSettings&)>& change) {
        zv::SdkSettings s = sdk->Settings();
        change(s);
        sdk->SetSettings(s);
    }
    // The analytics events logged so far, in order.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(zv::DataFolder::File("analytics.jsonl"));
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (const auto& e : Events()) out.push_back(e.at("event").get<std::string>());
        return out;
    }
    static const ServiceKeys& Keys() {
        static const ServiceKeys keys;
        return keys;
    }

    TempFolder folder;
    zv::SdkServices* sdk = nullptr;
    zv::test::LogCapture log;
};

}  // namespace zorvane::test
