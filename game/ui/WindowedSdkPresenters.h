#pragma once
// What puts the simulated services' screens in the game's window: the rewarded-ad
// placeholder (AdPlaceholder) and the consent overlay (ConsentFormOverlay). The program
// installs them when it opens a window; headless runs keep the services' own presenters,
// which answer by their settings.
namespace zv {
class Engine;
}

namespace zorvane {

void InstallWindowedSdkPresenters(zv::Engine& engine);

}  // namespace zorvane
