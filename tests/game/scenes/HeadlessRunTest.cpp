// The single run without a window: options checked against the catalogues, one seed one run,
// and a sample of every level and every vehicle (and none) coming to its end screen within a
// minute of game time with the default character.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "game/data/App.h"
#include "game/scenes/HeadlessRun.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane::test {
namespace {

class HeadlessRunTest : public SceneTest {
  protected:
    HeadlessRunTest() { zv::Log::SetMinLevel(zv::LogLevel::Warning); }
    ~HeadlessRunTest() override { zv::Log::SetMinLevel(zv::LogLevel::Message); }
    // A new launch, as a second program would start: a new engine, no stored state.
    void Relaunch() {
        engine.reset();
        zv::PlayerPrefs::DeleteAll();
        ResetGameStatics();
        engine = std::make_unique<zv::Engine>();
        zv::SdkSettings fast;
        fast.presentation.seconds = 0.0f;
        zv::SdkServices::Install(*engine, fast);
        RegisterScenes();
        App::Init();
    }
};

TEST_F(HeadlessRunTest, NamesAreCheckedAgainstTheCataloguesAndTheErrorListsThem) {
    App::Init();
    struct Case {
        RunOptions options;
        const char* listed;  // a name the message lists; "" for options that can be played
    };
    auto run = [](std::string level, std::string doll, std::string vehicle, float power) {
        RunOptions o;
        o.level = std::move(level);
        o.doll = std::move(doll);
        o.vehicle = std::move(vehicle);
        o.power = power;
        return o;
    };
    const Case cases[] = {
        {run("1. Simple Stairs", "", "", 1), ""},
        {run("1. Simple Stairs", "Red Man", "None", 0), ""},
        {run("Nowhere", "", "", 1), "10. Slide Hill"},
        {run("1. Simple Stairs", "Nobody", "", 1), "Red Man"},
        {run("1. Simple Stairs", "", "Spaceship", 1), "Truck"},
        {run("1. Simple Stairs", "", "", 1.5f), "0 to 1"},
    };
    for (const Case& c : cases) {
        const auto problem = HeadlessRun::Check(c.options);
        if (std::string(c.listed).empty()) {
            EXPECT_FALSE(problem) << *problem;
        } else {
            ASSERT_TRUE(problem) << c.options.level;
            EXPECT_NE(problem->find(c.listed), std::string::npos) << *problem;
        }
    }
}

TEST_F(HeadlessRunTest, TheSameOptionsAndSeedPlayTheSameRun) {
    App::Init();
    RunOptions options;
    options.level = "4. Slide Box";
    options.vehicle = "Bike";
    options.seed = 3;
    const RunResult first = HeadlessRun::Play(*engine, options);
    ASSERT_TRUE(first.ended);
    EXPECT_GT(first.total, 0);
    const std::string json = HeadlessRun::Json(options, first);
    Relaunch();
    EXPECT_EQ(HeadlessRun::Json(options, HeadlessRun::Play(*engine, options)), json);
}

// Each level once with a vehicle of the catalogue in turn, and each level once without one.
TEST_F(HeadlessRunTest, EveryLevelAndVehicleEndsWithinAMinuteOfGameTime) {
    App::Init();
    const std::vector<std::string> levels = App::LevelNames();
    std::vector<std::string> vehicles;
    for (const std::string& v : App::VehicleNames()) {
        if (v != "None") vehicles.push_back(v);
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        for (const std::string& vehicle : {vehicles[i % vehicles.size()], std::string("None")}) {
            Relaunch();
            RunOptions options;
            options.level = levels[i];
            options.vehicle = vehicle;
            options.maxGameSeconds = 60;
            const RunResult result = HeadlessRun::Play(*engine, options);
            EXPECT_TRUE(result.ended)
                << levels[i] << " with " << vehicle << " after " << result.gameSeconds << " s";
            EXPECT_LE(result.gameSeconds, 60.0) << levels[i] << " with " << vehicle;
        }
    }
}

}  // namespace
}  // namespace zorvane::test
