/*
 * Opens the editor, places one ramp, runs a few frames and takes a picture.
 */
#include <gtest/gtest.h>

#include "tests/game/editor/EditorFixture.h"

namespace zorvane::test {
namespace {

TEST_F(EditorTest, Smoke) {
    LevelEditor* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    editor->AddLevelItem("Ramp");
    Frames(5);
    Shot("editor_smoke");
}

}  // namespace
}  // namespace zorvane::test
