#pragma once
// The game's process-wide state put back to a fresh start, so each test (or benchmark run)
// begins as a new launch would.
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/Sl.h"
#include "game/run/Game.h"
#include "game/ui/Loading.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MenuArt.h"
#include "game/ui/MessageBox.h"
#include "game/ui/MusicManager.h"
#include "game/ui/Timer.h"

namespace zorvane::test {

inline void ResetGameStatics() {
    App::ResetForTests();
    GameData::ResetInMemoryState();
    MusicManager::ResetForTests();
    MainMenu::ResetForTests();
    MainScreen::ResetForTests();
    Loading::ResetForTests();
    MessageBox::ResetForTests();
    Timer::ResetForTests();
    Sl::ResetForTests();
    MenuArt::Forget();
    Game::ResetForTests();
}

}  // namespace zorvane::test
