#pragma once
// The level card of the level list: a buy tile that also shows the level record, its
// difficulty as stars, its prop-location figure and the progress toward the level's reward,
// a coin amount or an item earned by playing the level and claimed with one rewarded ad.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/ScrollElement.h"

namespace zv {
class AudioClip;
class AudioSource;
class Template;
}  // namespace zv

namespace zorvane {

// What a level card reads of a level template.
struct LevelCardInfo {
    std::string name;
    float levelComplex = 0;
    float propLocation = 0;
    std::string reward;  // the name of the level's reward object; "" for none

    static std::optional<LevelCardInfo> FromTemplate(const zv::Template& level);
};

class LevelScrollElement : public ScrollElement {
    ZV_COMPONENT(LevelScrollElement, ScrollElement)
  public:
    // Set on the template. `LevelList` holds the paths of the level templates.
    std::vector<std::string> LevelList;
    zv::Ref<zv::Text> BestScoreTXT;
    zv::Ref<zv::Text> PropLocation;
    std::vector<zv::Ref<zv::GameObject>> Stars;
    zv::Ref<zv::Text> RewardName;
    zv::Ref<zv::Image> RewardVehicleImage;
    zv::Ref<zv::Text> UnlockRewardAmountTxt;
    zv::Ref<zv::Image> UnlockRewardAmountImage;
    zv::Ref<zv::GameObject> WatchAdBTN;
    bool CanWatchToUnlock = false;
    zv::Ref<zv::GameObject> _watchAdToLevelRewardText;
    zv::Ref<zv::Image> _iconRewardImage;
    std::shared_ptr<zv::Sprite> _iconReward, _iconRewardLost;
    std::shared_ptr<zv::Sprite> _redBar, _lightBar;
    std::shared_ptr<zv::Material> _spriteOutline, _normalMaterial;
    zv::Ref<zv::GameObject> _content;
    zv::Ref<zv::AudioSource> m_audio;
    std::shared_ptr<zv::AudioClip> claimClip;

    float levelComplex = 0;
    float tmp = 0;

    void WatchAdBTNOnClick();
    void PlayClaimSound();
    // The level this card found in `LevelList`, if any.
    const std::optional<LevelCardInfo>& Info() const { return _info; }
    bool Claimable() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override { ScrollElement::OnEnable(); }

  private:
    const LevelCardInfo* FindLevel();
    void ShowClaimed();
    void SetAmountY(float y);
    int Progress() const;

    std::optional<LevelCardInfo> _info;
    bool _searched = false;
};

}  // namespace zorvane
