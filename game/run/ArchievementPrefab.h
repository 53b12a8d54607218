#pragma once
// One row of the achievements screen: the current tier's title, the progress towards it, its
// coin gift and the claim button, with the off mark over the button while the gift cannot be
// claimed. A claim pays the gift through the wallet (with the coin animation), shows the next
// tier at once and tells the screen, which moves the stored tier on.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace zv {
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Text;
}  // namespace zv

namespace zorvane {

class ArchievementPrefab : public zv::Component {
    ZV_COMPONENT(ArchievementPrefab, zv::Component)
  public:
    // Set on the scene object.
    zv::Ref<zv::Text> _archivement, _complete, _coin;
    zv::Ref<zv::Button> _buttonGet;
    zv::Ref<zv::GameObject> claimOff;
    zv::Ref<zv::AudioSource> m_audio;
    std::shared_ptr<zv::AudioClip> claimClip;
    // The title's words before and after the number.
    std::string s1, s2;

    // Raised with the claimed tier's index after a claim.
    zv::Event<int> OnClickClaim;

    void SetArchivement(int id, const std::string& archive, const std::string& complete, int coin,
                        bool isclaim);
    void SetArchivementNext(int target_next, int coin_next);
    void ClickClaim();
    void PlayClaimSound();

    bool claim = false;
    int id = 0;
    int coin = 0;
    int coinNext = 0;
    int targetNext = 0;

    void Start() override;
    void OnDestroy() override;

  private:
    int _claimHook = 0;
};

}  // namespace zorvane
