#pragma once
// The persistent service objects of the boot scene: the publisher bridge (with the ad
// network manager, the analytics manager and the consent component), the mediation bridge
// (with its manager) and the network check (with its no-connection panel). Call it while
// the boot scene is being built; later boots make copies that remove themselves.
namespace zorvane {

void AddServiceObjects();

}  // namespace zorvane
