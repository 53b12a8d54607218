/*
 * Checks the scrambled text format and the four typed preferences built on the shared store. A
 * preference object takes a key, a flag for scrambled or plain storage, and a default; it holds
 * its value in memory until it is saved. Tests write through one object and read through a fresh
 * one, or plant raw entries in the store, to tell the stored value from the one in memory. Entries
 * that can't be read must fall back to the default and leave a warning.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine/storage/PrefStore.h"
#include "game/data/PlayerPrefBool.h"
#include "game/data/PlayerPrefFloat.h"
#include "game/data/PlayerPrefInt.h"
#include "game/data/PlayerPrefString.h"
#include "game/data/PrefScramble.h"
#include "tests/game/data/DataFixture.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

using zv::PrefStore;

TEST(PrefScramble, KnownTextsAndRoundTrips) {
    EXPECT_EQ(PrefScramble::Encrypt("abc"), "akpXWQ==");
    EXPECT_EQ(PlayerPrefInt::Decrypt("akpXWQ=="), "abc");
    EXPECT_EQ(PrefScramble::Encrypt(""), "");
    EXPECT_EQ(PlayerPrefBool::Decrypt(""), "");
    // Lengths of one, two and four, besides the three letters above, cover each remainder by 3,
    // which Base64 pads differently. The Russian text adds characters of several bytes.
    for (const std::string text :
         {"Coins", "Fated Plane HasBought", "0.1234568", "Русский", "a", "ab", "abcd"}) {
        EXPECT_EQ(PrefScramble::TryDecrypt(PrefScramble::Encrypt(text)), text) << text;
    }
}

TEST(PrefScramble, RejectsTextsThatAreNoScramble) {
    // Not Base64, wrong length, padding inside, and an outer layer whose inner text is not Base64.
    const std::vector<std::string> bad = {"%%%%", "abc",  "ab=c",
                                          "a===", "QUJD", PrefScramble::Base64Encode("!!!!")};
    for (const std::string& text : bad) {
        // Failure shows as an empty result, so a caller can tell it from a text that decodes to
        // nothing.
        EXPECT_FALSE(PrefScramble::TryDecrypt(text)) << text;
    }
}

class PlayerPrefTest : public ::testing::Test {
  protected:
    test::FreshGame game;
    // The preference objects use this same store, so a test can plant raw entries and inspect what
    // was saved.
    PrefStore& store = PrefStore::Shared();
};

TEST_F(PlayerPrefTest, MissingEntriesReadTheirDefaults) {
    EXPECT_EQ(PlayerPrefInt("Coins", true, 100).Value(), 100);
    EXPECT_TRUE(PlayerPrefBool("Sound", true, true).Value());
    EXPECT_FLOAT_EQ(PlayerPrefFloat("GravityForce", true, 0.5f).Value(), 0.5f);
    EXPECT_EQ(PlayerPrefString("Name", true, "P1").Value(), "P1");
    EXPECT_EQ(PlayerPrefInt("Plain", false, 7).Value(), 7);
    EXPECT_FALSE(PlayerPrefBool("PlainBool", false, false).Value());
}

TEST_F(PlayerPrefTest, PlainBoolIsTrueOnlyForOne) {
    // A plain bool is kept as an integer. The default is true here, so each false must come from
    // the stored number.
    for (const auto& [stored, expected] : {std::pair{1, true}, {2, false}, {0, false}, {-1, false}}) {
        store.SetInt("Flag", stored);
        EXPECT_EQ(PlayerPrefBool("Flag", false, true).Value(), expected) << stored;
    }
}

TEST_F(PlayerPrefTest, ScrambledEntryHidesKeyAndValue) {
    PlayerPrefInt("Coins", true, 100).SetAndSave(250);
    EXPECT_FALSE(store.HasKey("Coins"));
    // Both the key and the value are scrambled, which is why the plain key is not found.
    EXPECT_EQ(store.GetString(PrefScramble::Encrypt("Coins")), PrefScramble::Encrypt("250"));
    EXPECT_EQ(PlayerPrefInt("Coins", true, 100).Value(), 250);
    // The plain entry of the same key is another entry.
    PlayerPrefInt("Coins", false, 5).SetAndSave(9);
    EXPECT_EQ(PlayerPrefInt("Coins", true, 100).Value(), 250);
    EXPECT_EQ(store.GetInt("Coins"), 9);
}

TEST_F(PlayerPrefTest, SetStaysInMemoryUntilSaveAndRevertDropsIt) {
    PlayerPrefInt a("GoalIndex", true, 0);
    a.SetAndSave(3);
    a.Set(5);
    EXPECT_EQ(a.Value(), 5);
    // A fresh object reads the stored 3, while the first one already holds 5 in memory.
    EXPECT_EQ(PlayerPrefInt("GoalIndex", true, 0).Value(), 3);
    a.Revert();
    EXPECT_EQ(a.Value(), 3);
}

TEST_F(PlayerPrefTest, AddAccumulatesAndSaveStoresTheSum) {
    PlayerPrefFloat f("GoalValue", true, 0.0f);
    f.Add(1.5f);
    f.Add(1.5f);
    EXPECT_FLOAT_EQ(f.Value(), 3.0f);
    f.Save();
    EXPECT_FLOAT_EQ(PlayerPrefFloat("GoalValue", true, 0.0f).Value(), 3.0f);

    PlayerPrefInt i("Coins", true, 100);
    i.Add(20);
    // Nothing was saved, so reverting drops the added 20 and returns to the default.
    i.Revert();
    EXPECT_EQ(i.Value(), 100);
    // Held at the integer limit rather than wrapping round to a negative balance.
    i.Set(std::numeric_limits<int>::max() - 1);
    // The limit less one plus 30000 does not fit an int, so the sum stops at the limit.
    i.Add(30000);
    EXPECT_EQ(i.Value(), std::numeric_limits<int>::max());
}

TEST_F(PlayerPrefTest, ScrambledFloatKeepsSevenSignificantDigits) {
    PlayerPrefFloat("GameSpeed", true, 0.5f).SetAndSave(0.123456789f);
    EXPECT_EQ(PrefScramble::TryDecrypt(store.GetString(PrefScramble::Encrypt("GameSpeed"))), "0.1234568");
    EXPECT_FLOAT_EQ(PlayerPrefFloat("GameSpeed", true, 0.5f).Value(), 0.1234568f);
    // Small and large values switch to an exponent: 0.0001 stays plain, but 0.00001 becomes
    // "1E-05", and 12345678 is rounded to seven digits as "1.234568E+07".
    for (const auto& [value, text] : {std::pair{0.0001f, "0.0001"},
                                      {12.5f, "12.5"},
                                      {1e-05f, "1E-05"},
                                      {12345678.0f, "1.234568E+07"},
                                      {-3.0f, "-3"}}) {
        PlayerPrefFloat("F", true, 0.0f).SetAndSave(value);
        EXPECT_EQ(PrefScramble::TryDecrypt(store.GetString(PrefScramble::Encrypt("F"))), text);
    }
}

TEST_F(PlayerPrefTest, ScrambledBoolAcceptsAnyLetterCase) {
    for (const auto& [text, expected] :
         {std::pair{"True", true}, {"false", false}, {" TRUE ", true}, {"FaLsE", false}}) {
        store.SetString(PrefScramble::Encrypt("Sound"), PrefScramble::Encrypt(text));
        // The default is the opposite of the expected value, so falling back to it would fail.
        // Spaces around the word are accepted as well.
        EXPECT_EQ(PlayerPrefBool("Sound", true, !expected).Value(), expected) << text;
    }
}

// Damaged or foreign entries: each reads as the default, is reported once, and the next
// save replaces it.
TEST_F(PlayerPrefTest, DamagedEntriesReadAsDefaultAndCanBeOverwritten) {
    zv::test::LogCapture log;
    const std::string key = PrefScramble::Encrypt("Coins");
    const std::vector<std::function<void()>> damage = {
        [&] { store.SetString(key, "%%% not a scramble"); },
        [&] { store.SetInt(key, 5000); },                                     // another kind
        [&] { store.SetString(key, PrefScramble::Encrypt("lots")); },         // not a number
        [&] { store.SetString(key, PrefScramble::Encrypt("99999999999")); },  // out of range
        [&] { store.SetString(key, PrefScramble::Encrypt("1,5")); },
    };
    for (size_t i = 0; i < damage.size(); ++i) {
        damage[i]();
        // Reports are remembered outside the preference objects. Without this call the later
        // cases, which damage the same key, would log nothing.
        StoredEntry::ForgetReports();
        log.Clear();
        PlayerPrefInt coins("Coins", true, 100);
        EXPECT_EQ(coins.Value(), 100) << i;
        EXPECT_TRUE(log.Contains("'Coins'")) << i;
        // Reads the damaged entry again through another object, and the count of warnings must
        // still be one.
        PlayerPrefInt("Coins", true, 100).Revert();
        EXPECT_EQ(log.Count(zv::LogLevel::Warning), 1u) << "reported once, case " << i;
        // Saving must also replace the entry that was stored as an integer.
        coins.SetAndSave(42);
        EXPECT_EQ(PlayerPrefInt("Coins", true, 100).Value(), 42) << i;
    }
}

TEST_F(PlayerPrefTest, ForeignPlainEntriesReadAsDefault) {
    zv::test::LogCapture log;
    store.SetString("Plain", "text");
    EXPECT_EQ(PlayerPrefInt("Plain", false, 7).Value(), 7);
    // A stored integer is not converted to a float; the wrong kind counts as damage.
    store.SetInt("PlainF", 3);
    EXPECT_FLOAT_EQ(PlayerPrefFloat("PlainF", false, 0.25f).Value(), 0.25f);
    store.SetFloat("PlainS", 1.0f);
    EXPECT_EQ(PlayerPrefString("PlainS", false, "x").Value(), "x");
    store.SetString(PrefScramble::Encrypt("Bool"), PrefScramble::Encrypt("maybe"));
    EXPECT_TRUE(PlayerPrefBool("Bool", true, true).Value());
    // Four different keys were damaged, and each is reported once.
    EXPECT_EQ(log.Count(zv::LogLevel::Warning), 4u);
}

}  // namespace
}  // namespace zorvane
