# sanitizers: plain only
"""The level editor in the real window: from the main screen to the list of the player's
levels, a new level by name, items placed from the palette (a ramp, a block, two traps and a
platform) and moved, turned and scaled with the gizmo, a trap's speed set, the start zone
placed, the level saved and played in the game scene, the end screen's editor button back to
the editor, the level's tile in the list with its picture, a rename in the editor, and a
delete from the list after its question."""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zve2e  # noqa: E402


def centre(rect):
    return rect[0] + rect[2] / 2, rect[1] + rect[3] / 2


def level_file(data, name):
    return os.path.join(data, "CustomLevels", name + ".lvl")


def open_list(game):
    # The main screen's buttons slide in after its first frames.
    time.sleep(1.5)
    game.click("EditorButton")
    return game.control("NewLevelButton", 15)


def answer_name(game, name):
    """Types a name into the dialog's input and presses OK."""
    game.control("Window/InputField")
    time.sleep(0.8)
    game.click("Window/InputField")
    game.type_text(name)
    game.wait(lambda m: any(name in t["text"] for t in m.get("texts", [])), 10, "the typed name")
    game.click("Window/Buttons/OkButton")


def open_options(game):
    """Opens the editor's options pop-up and waits for it to grow."""
    game.click("OptionsButton")
    game.control("LevelEditorOptionsPanel/Content/ExitButton")
    time.sleep(0.6)


def confirm(game):
    """Presses the dialog's OK once it has grown (it takes half a second)."""
    game.control("Window/Buttons/OkButton")
    time.sleep(0.8)
    game.click("Window/Buttons/OkButton")


def drag_control(game, name, dx, dy):
    x, y = centre(game.control(name)["rect"])
    game.drag((x, y), (x + dx, y + dy), steps=16, seconds=0.6)
    game.settle(4)


def item_mark(game, prefix):
    def find(m):
        for name, rect in m.get("marks", {}).items():
            if name.startswith(prefix):
                return rect
        return None
    return game.wait(find, 10, "the item " + prefix)


def main():
    zve2e.skip_unless_tools()
    data = tempfile.mkdtemp(prefix="zv-e2e-editor-")
    with zve2e.Game(data) as game:
        game.wait_scene("Menu")
        open_list(game)
        game.click("NewLevelButton")
        answer_name(game, "Cliff Drop")
        game.wait_scene("LevelEditor")

        # A ramp from the palette, dragged away from the middle, turned and made wider.
        game.click("RampIcon")
        ramp_before = item_mark(game, "EditorItem 1 Ramp")
        drag_control(game, "SelectedItemPanel/Selected", -260, -60)
        ramp_moved = item_mark(game, "EditorItem 1 Ramp")
        if abs(centre(ramp_moved)[0] - centre(ramp_before)[0] + 260) > 30:
            raise zve2e.E2EError("the ramp did not follow the frame: %s -> %s" % (ramp_before, ramp_moved))
        drag_control(game, "Scalers/ScalerR", 90, 0)
        ramp_wide = item_mark(game, "EditorItem 1 Ramp")
        if ramp_wide[2] < ramp_moved[2] + 50:
            raise zve2e.E2EError("the ramp did not grow: %s -> %s" % (ramp_moved, ramp_wide))
        drag_control(game, "Rotators/SnapRotator", 0, -70)
        ramp_turned = item_mark(game, "EditorItem 1 Ramp")
        if abs(ramp_turned[3] - ramp_wide[3]) < 10:
            raise zve2e.E2EError("the ramp did not turn: %s -> %s" % (ramp_wide, ramp_turned))

        # A block, moved up and to the right.
        game.click("BlockIcon")
        item_mark(game, "EditorItem 2 Block")
        drag_control(game, "SelectedItemPanel/Selected", 240, 40)
        drag_control(game, "Scalers/ScalerU", 0, -60)

        # Two traps: a saw, slowed down with the speed slider, below the start, and a pendulum.
        game.click("SawIcon")
        item_mark(game, "EditorItem 3 Saw")
        drag_control(game, "SelectedItemPanel/Selected", 120, 150)
        before = game.text_at("SpeedText")
        # The handle stands at the saw's default speed, 9 of -10..10.
        slider = game.control("SpeedSlider")["rect"]
        hx, hy = slider[0] + slider[2] * 0.95, slider[1] + slider[3] / 2
        game.drag((hx, hy), (hx - 90, hy), steps=12, seconds=0.5)
        after = game.wait(lambda m: next((t["text"] for t in m.get("texts", [])
                                          if t["path"].endswith("SpeedText") and t["text"] != before), None),
                          10, "the saw's speed to change")
        if not after.startswith("SPEED:"):
            raise zve2e.E2EError("unexpected speed label %r" % after)
        game.shot("editor-gizmo-palette.png")
        game.click("PendulumIcon")
        item_mark(game, "EditorItem 4 Pendulum")
        drag_control(game, "SelectedItemPanel/Selected", -120, 200)

        # The start zone: tapped and moved a little; a wide platform under it to land on.
        zone = item_mark(game, "StickmanZone")
        game.click_at(*centre(zone))
        game.settle(4)
        drag_control(game, "SelectedItemPanel/Selected", 40, 0)
        game.shot("editor-stickman-zone.png")
        game.click("PlatformIcon")
        item_mark(game, "EditorItem 5 Platform")
        drag_control(game, "SelectedItemPanel/Selected", 0, 90)
        drag_control(game, "Scalers/ScalerR", 300, 0)

        # Play: the level is saved and runs in the game scene; the end screen's editor button
        # comes back here.
        open_options(game)
        game.control("LevelEditorOptionsPanel/Content/PlayButton")  # the level is valid
        game.click("LevelEditorOptionsPanel/Content/PlayButton")
        game.wait_scene("Game")
        if not os.path.exists(level_file(data, "Cliff Drop")):
            raise zve2e.E2EError("playing did not save the level")
        time.sleep(1.5)  # the HUD slides in
        game.hold("PlayButton", 0.1)  # a gentle push: the rider stays on the platform
        # The slot machine may be offered when the doll rests: declined.
        game.wait_declining(lambda m: game.has_control("EditorButton"), 120, "the end screen")
        # The end screen's buttons slide in: pressed once at rest, again if the press went by.
        game.press_until("EditorButton", lambda m: m.get("scene") == "LevelEditor", "the editor")
        item_mark(game, "EditorItem 5 Platform")

        # Leaving saves the level again.
        open_options(game)
        game.click("LevelEditorOptionsPanel/Content/ExitButton")
        confirm(game)
        game.wait_scene("Menu")

        # The list shows its tile, with its picture; edit it and rename it.
        open_list(game)
        game.wait_text("CLIFF DROP")
        time.sleep(0.8)  # the screens' cross-fade
        game.shot("custom-level-list.png")
        game.click("CustomeLevelScrollElement(Clone)/Content/EditButton")
        game.wait_scene("LevelEditor")
        item_mark(game, "EditorItem 2 Block")
        open_options(game)
        game.click("LevelEditorOptionsPanel/Content/RenameButton")
        answer_name(game, "Cliff Jump")
        game.wait(lambda m: any(t["text"] == "Cliff Jump" for t in m.get("texts", [])), 10, "the new name")
        game.click("LevelEditorOptionsPanel/Content/ExitButton")
        confirm(game)
        game.wait_scene("Menu")
        if os.path.exists(level_file(data, "Cliff Drop")) or not os.path.exists(level_file(data, "Cliff Jump")):
            raise zve2e.E2EError("the rename did not move the level's file")

        # Delete, after the question.
        open_list(game)
        game.wait_text("CLIFF JUMP")
        game.click("CustomeLevelScrollElement(Clone)/Content/DeleteButton")
        game.wait_text("delete level Cliff Jump")
        confirm(game)
        game.wait(lambda m: not any("CLIFF JUMP" == t["text"] for t in m.get("texts", [])), 10, "the tile to go")
        if os.path.exists(level_file(data, "Cliff Jump")):
            raise zve2e.E2EError("the deleted level's file is still there")
        code = game.stop()
    if code != 0:
        raise zve2e.E2EError("the game exited with %s" % code)
    print("ok")


if __name__ == "__main__":
    main()
