/*
 * Checks that a template's root component list can be read from a file on its own. Peek writes the
 * given text to a file in a temporary folder made for each test and hands its path to
 * TemplatePeek. Components of child objects must never be mistaken for the root's. A readable
 * object without a usable list gives an empty array, while unreadable input gives no value.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/data/TemplatePeek.h"

namespace zorvane {
namespace {

class TemplatePeekTest : public ::testing::Test {
  protected:
    TemplatePeekTest() {
        char tmpl[] = "/tmp/zv-peek-XXXXXX";
        folder = mkdtemp(tmpl);
    }
    ~TemplatePeekTest() override { std::filesystem::remove_all(folder); }
    std::optional<zv::Json> Peek(const std::string& text) {
        const std::string file = folder + "/t.json";
        std::ofstream(file) << text;
        return TemplatePeek::RootComponents(file);
    }
    std::string folder;
};

TEST_F(TemplatePeekTest, ReadsTheRootComponentsWhereverTheyStand) {
    const zv::Json expected = zv::Json::parse(
        R"([{"type":"Level","_price":-14,"LevelComplex":1.5,"Points":["a","b"],"Nested":{"x":[1,{"y":null}]},"On":true}])");
    const std::string comps = expected.dump();
    EXPECT_EQ(
        Peek(R"({"name":"L","components":)" + comps + R"(,"children":[{"components":[{"type":"Ground"}]}]})"),
        expected);
    // Here the child's list comes first, so taking the first "components" key in the file would
    // return Ground.
    EXPECT_EQ(Peek(R"({"children":[{"name":"floor","components":[{"type":"Ground"}]}],"components":)" +
                   comps + "}"),
              expected);
    // The rest of the file is not looked at once the components are read.
    EXPECT_EQ(Peek(R"({"components":)" + comps + R"(,"children":[ this is not json )"), expected);
}

TEST_F(TemplatePeekTest, RootWithoutComponentsAndBrokenFiles) {
    EXPECT_EQ(Peek(R"({"children":[{"components":[{"type":"Ground"}]}]})"), zv::Json::array());
    // A "components" value that is not an array counts as no components, not as a broken file.
    EXPECT_EQ(Peek(R"({"components":{"type":"Level"}})"), zv::Json::array());
    EXPECT_FALSE(Peek(R"([{"components":[]}])"));
    EXPECT_FALSE(Peek(R"("text")"));
    EXPECT_FALSE(Peek(R"({ not json)"));
    // Cut off inside the list, so the components already read are not returned.
    EXPECT_FALSE(Peek(R"({"components":[{"type":"Level")"));
    EXPECT_FALSE(Peek(""));
    EXPECT_FALSE(TemplatePeek::RootComponents(folder + "/missing.json"));
}

}  // namespace
}  // namespace zorvane
