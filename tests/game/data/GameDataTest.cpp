/*
 * Checks how the game data accessors read and write the shared preference store. One test calls
 * the getters on an empty store and compares them with the expected defaults; the other writes
 * through the setters and looks in the store under literal key strings, then goes the other way by
 * writing a key directly and reading it through a getter. Both rely on the fixture to supply an
 * empty store first.
 */
#include <gtest/gtest.h>

#include "engine/storage/PrefStore.h"
#include "game/data/GameData.h"
#include "tests/game/data/DataFixture.h"

namespace zorvane {
namespace {

using zv::PrefStore;

class GameDataTest : public ::testing::Test {
  protected:
    // Built anew for each test, so values one test writes are gone before the next reads its
    // defaults.
    test::FreshGame game;
};

TEST_F(GameDataTest, FreshStoreReadsTheDefaults) {
    // The pointer type picks the overload without arguments, so calling through this table can't
    // write to the store.
    const std::vector<float (*)()> progress = {
        &GameData::totalDismount, &GameData::scorePoint, &GameData::breakBoneTime,   &GameData::dismemberPart,
        &GameData::onAirTime,     &GameData::doFlip,     &GameData::breakPartVehicle};
    const std::vector<int (*)()> tiers = {&GameData::archiveCurrentDismount,
                                          &GameData::getArchiveDismount,
                                          &GameData::archiveScorePoint,
                                          &GameData::getArchiveScore,
                                          &GameData::archiveCurrentBreakBone,
                                          &GameData::getArchiveBreakBone,
                                          &GameData::archiveDismemberPart,
                                          &GameData::getArchiveDismemberPart,
                                          &GameData::archiveOnAir,
                                          &GameData::getArchiveOnAir,
                                          &GameData::archiveDoFlip,
                                          &GameData::getArchiveDoFlip,
                                          &GameData::archiveBreakPartVehicle,
                                          &GameData::getArchiveBreakPartVehicle};
    EXPECT_EQ(progress.size() + tiers.size(), 21u);
    for (auto* read : progress) EXPECT_EQ(read(), 0.0f);
    for (auto* read : tiers) EXPECT_EQ(read(), 0);
    EXPECT_EQ(GameData::nameDoll(), "P1");
    EXPECT_EQ(GameData::numberDimountCount(), 5);
    EXPECT_EQ(GameData::totalDismountCurrent(), 0);
    EXPECT_EQ(GameData::CreatMapEditor(), 0);
    EXPECT_EQ(GameData::mode, GameMode::Normal);
    EXPECT_EQ(GameData::stateScreen, StateScreen::None);
    EXPECT_EQ(GameData::nameDollFake, "DollFake");
}

TEST_F(GameDataTest, PropertiesUseTheirPlainKeys) {
    GameData::doFlip(3);
    // Three then one must leave 1.0 in the store; an adding setter would leave 4.0.
    GameData::doFlip(1);  // set, not added
    GameData::archiveOnAir(2);
    GameData::numberDimountCount(7);
    GameData::nameDoll("Ann");
    EXPECT_EQ(PrefStore::Shared().GetFloat("DoFlip"), 1.0f);
    EXPECT_EQ(PrefStore::Shared().GetInt("ArchiveOnAir"), 2);
    // The key differs from the accessor's name, so renaming either would lose values already
    // stored.
    EXPECT_EQ(PrefStore::Shared().GetInt("numberDimountCountRemote"), 7);
    EXPECT_EQ(PrefStore::Shared().GetString("NameDoll"), "Ann");
    EXPECT_FLOAT_EQ(GameData::doFlip(), 1.0f);
    // A plain key written by other code is read as it stands.
    PrefStore::Shared().SetInt("TotalDismountCurrent", 5);
    EXPECT_EQ(GameData::totalDismountCurrent(), 5);
    // A value of another kind reads as the default.
    PrefStore::Shared().SetString("ScorePoint", "lots");
    EXPECT_EQ(GameData::scorePoint(), 0.0f);
}

}  // namespace
}  // namespace zorvane
