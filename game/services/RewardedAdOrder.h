#pragma once
// The one way every screen asks for a rewarded video: the sources are tried in a fixed
// order (network high tier, mediation, network medium tier, network low tier); when none
// is ready both are asked to load and nothing is shown. The source that shows the ad later
// runs exactly one of the two actions, on the main thread; a newer request made to the same
// source before its ad closed replaces the older one's actions.
#include <functional>
#include <string>

namespace zorvane {

enum class RewardedAdSource { NetworkHigh, Mediation, NetworkMedium, NetworkLow, None };

class RewardedAdOrder {
  public:
    // `eventName`, when not empty, is logged whichever step was taken.
    static RewardedAdSource Show(std::function<void()> onSuccess, std::function<void()> onFailure,
                                 const std::string& eventName = "");
};

}  // namespace zorvane
