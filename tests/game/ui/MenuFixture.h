/*
 * Brings the menus to a known state before and after each test and turns pointer actions into
 * queued input followed by a frame. A click is three such steps, so it takes three frames, and
 * animations move on meanwhile.
 */
#pragma once
// Interface tests of the menus: a fresh engine at 1280 x 720, a canvas to build on, the
// menus' process-wide state of a new process, and a simulated pointer.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/data/GameData.h"
#include "game/ui/GuiShop.h"
#include "game/ui/Loading.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuArt.h"
#include "game/ui/MessageBox.h"
#include "game/ui/RewardManager.h"
#include "game/ui/Timer.h"
#include "tests/game/ui/UiFixture.h"

namespace zorvane::test {

class MenuUiTest : public UiTest {
  protected:
    // The menus keep their state in statics that outlive an engine, so it is cleared here as well
    // as in the destructor.
    MenuUiTest() {
        zv::Screen::SetSize(1280, 720);
        ResetMenus();
        zv::Input::Reset();
    }
    ~MenuUiTest() override {
        // Tweens stop before the menu state is reset. Both happen while the base fixture still
        // exists, since its destructor runs after this one.
        zv::Tweens::KillAll();
        ResetMenus();
    }
    static void ResetMenus() {
        GameData::ResetInMemoryState();
        MessageBox::ResetForTests();
        Loading::ResetForTests();
        MainMenu::ResetForTests();
        GuiShop::ResetForTests();
        RewardManager::ResetForTests();
        Timer::ResetForTests();
        MenuArt::Forget();
    }

    zv::Transform* Canvas() {
        // Made on first use and then kept, so everything a test builds shares one canvas.
        if (!_canvas) _canvas = zv::UiFactory::CreateCanvas("TestCanvas")->GetTransform();
        return _canvas;
    }
    static zv::Vector2 CentreOf(const zv::GameObject* go) {
        const zv::Rect r = go->GetComponent<zv::RectTransform>()->WorldRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    void MoveTo(zv::Vector2 p) {
        zv::Input::QueueMousePosition(p);
        Frames(1);
    }
    void Press() {
        zv::Input::QueueMouseButton(0, true);
        Frames(1);
    }
    void Release() {
        zv::Input::QueueMouseButton(0, false);
        Frames(1);
    }
    // Pointer over the object, pressed and released there.
    void Click(const zv::GameObject* go) {
        MoveTo(CentreOf(go));
        Press();
        Release();
    }
    // Rounds to the nearest frame: 0.6 s is 36 frames even if the float product comes out just
    // below 36.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  private:
    zv::Transform* _canvas = nullptr;
};

}  // namespace zorvane::test
