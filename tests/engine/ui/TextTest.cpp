#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/Painter.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UiTestScene.h"

namespace zv {
namespace {

using test::RenderUi;
using test::UiTest;

// The x range of pixels whose colour is mostly `channel` (0 red, 2 blue) in a band of rows.
struct Ink {
    int minX = 1 << 30, maxX = -1, count = 0;
};
Ink FindInk(const RenderTexture& t, int channel, int y0, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < t.Width(); ++x) {
            const Color32 c = t.GetPixel(x, y);
            const int v[3] = {c.r, c.g, c.b};
            bool mostly = v[channel] > 120;
            for (int k = 0; k < 3; ++k) mostly = mostly && (k == channel || v[k] < 60);
            if (!mostly) continue;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ++ink.count;
        }
    }
    return ink;
}

TEST(Utf8Test, UpperCaseCoversCyrillic) {
    EXPECT_EQ(Utf8::ToUpper("ёж hero 7"), "ЁЖ HERO 7");
    EXPECT_EQ(Utf8::Length("Ёж!"), 3u);
    EXPECT_EQ(Utf8::Decode("a\xff"
                           "b"),
              (std::u32string{U'a', 0xFFFD, U'b'}));
}

TEST(TextLayoutTest, TagsAreDrawnAsColoursAndUnknownOnesAsText) {
    EXPECT_EQ(TextLayout::StripTags("<color=#ff0000>RED</color> and <b>bold</b>"), "RED and bold");
    EXPECT_EQ(TextLayout::StripTags("<color=nosuch>x</color> <u>y</u>"), "<color=nosuch>x <u>y</u>");
    EXPECT_EQ(TextLayout::StripTags("a < b > c"), "a < b > c");
}

TEST_F(UiTest, MarkupColoursItsWords) {
    ASSERT_NE(Font::Default(), nullptr) << "DejaVu Sans is needed (fonts-dejavu-core)";
    Text* t =
        UiFactory::CreateText("Label", root, "<color=#ff0000>RED</color> <color=blue>BLUE</color> plain", 80,
                              {0, 0}, {1600, 200}, TextAnchor::MiddleLeft, Color::White());
    (void)t;
    auto shot = RenderUi(1920, 1080);
    const Ink red = FindInk(*shot, 0, 440, 640), blue = FindInk(*shot, 2, 440, 640);
    ASSERT_GT(red.count, 100);
    ASSERT_GT(blue.count, 100);
    EXPECT_LT(red.maxX, blue.minX);  // the red word comes first
    EXPECT_GE(red.minX, 160);        // from the label's left edge on
    // The untagged word keeps the label's own colour (white), right of the blue one.
    int whiteRight = -1;
    for (int x = blue.maxX + 1; x < 1920; ++x) {
        for (int y = 500; y < 580; ++y) {
            const Color32 c = shot->GetPixel(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) whiteRight = x;
        }
    }
    EXPECT_GT(whiteRight, blue.maxX);
}

// A face that cannot be opened, where the game was told to take its fonts from and as a
// text's own font: the texts are drawn in the system's DejaVu all the same.
TEST_F(UiTest, AFontThatCannotBeOpenedGivesWayToTheSystemsDejaVu) {
    char tmpl[] = "/tmp/zv-fonts-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    for (const char* name : {"/DejaVuSans.ttf", "/DejaVuSans-Bold.ttf", "/Broken.ttf"})
        std::ofstream(dir + name) << "not a font";
    // The default faces are found once a process: look in a new one.
    const pid_t pid = fork();
    if (pid == 0) {
        Log::SetEchoToStderr(false);
        setenv("ZV_FONT_DIR", dir.c_str(), 1);
        const auto font = Font::Default();
        const auto bold = Font::Default(true);
        const bool system = font && bold && font->Path().rfind("/usr/share/fonts/", 0) == 0;
        _exit(system ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the broken copy was taken, or none";

    test::LogCapture log;
    Text* t = UiFactory::CreateText("Label", root, "BROKEN FONT", 80, {0, 0}, {1600, 200}, TextAnchor::MiddleLeft,
                                    Color(1, 0, 0, 1));
    t->fontName = dir + "/Broken.ttf";
    auto shot = RenderUi(1920, 1080);
    EXPECT_GT(FindInk(*shot, 0, 440, 640).count, 1000) << "the text is blank";
    t->text = "AGAIN";
    RenderUi(1920, 1080);
    size_t reports = 0;
    for (const auto& [level, line] : log.Lines()) reports += line.find("Broken.ttf") != std::string::npos;
    EXPECT_EQ(reports, 1u);
    std::filesystem::remove_all(dir);
}

TEST_F(UiTest, LongTextWrapsTruncatesAndBestFitShrinks) {
    Text* t = UiFactory::CreateText("Label", root, "one two three four five six seven eight nine ten", 40,
                                    {0, 0}, {300, 1000}, TextAnchor::UpperLeft);
    EXPECT_GT(t->Layout().lineCount, 2);
    EXPECT_LE(t->Layout().width, 300 + 0.5f);
    const int wrapped = t->Layout().lineCount;
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(t->Layout().lineCount, 1);
    EXPECT_GT(t->PreferredSize().x, 300);
    // Too little height: only whole lines that fit are kept.
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    t->GetRectTransform()->SetSizeDelta({300, 100});
    EXPECT_LT(t->Layout().lineCount, wrapped);
    EXPECT_GE(t->Layout().lineCount, 1);
    // Best fit finds a smaller size that shows everything.
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 40;
    EXPECT_LT(t->CurrentFontSize(), 40);
    EXPECT_LE(t->Layout().height, 100 + 0.5f);
    EXPECT_GE(t->CurrentFontSize(), 8);
    // Explicit line breaks count.
    t->resizeTextForBestFit = false;
    t->GetRectTransform()->SetSizeDelta({1000, 1000});
    t->text = "a\nb\nc";
    EXPECT_EQ(t->Layout().lineCount, 3);
}

}  // namespace
}  // namespace zv
