/*
 * Saves numbered screen pictures on a key press, from one instance that outlives scene changes.
 * Awake settles which copy stays, and Update does the rest.
 */
#include "game/ui/ScreenshotTheGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/DataFolder.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ScreenshotTheGame) {
    t.Field("count", &ScreenshotTheGame::count);
}

void ScreenshotTheGame::Awake() {
    if (s_instance) {
        Object::Destroy(GetGameObject());
        return;
    }
    s_instance = this;
    Object::DontDestroyOnLoad(GetGameObject());
}

void ScreenshotTheGame::OnDestroy() {
    // A destroyed later copy leaves the survivor registered.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void ScreenshotTheGame::Update() {
    if (!Input::GetKeyDown(KeyCode::B)) return;
    const std::string file = DataFolder::File("image" + std::to_string(count) + ".jpg");
    // Advances before the save, so a failed save also uses up its number.
    ++count;
    if (Screenshot::Save(file, Screen::Width(), Screen::Height())) Log::Message("ScreenShot");
}

}  // namespace zorvane
