#pragma once
// The mystery-box screen, shown before the end screen of a run whose doll touched the
// level's box. A row of closed boxes: the player opens one and wins coins or an item the
// player does not own. A rewarded ad upgrades the row to epic boxes for a second pick, and
// after five epic boxes ("EpicBoxAmount") to legendary ones. Back leads to the end screen.
//
// A pick of an item when no item of the drawn kind is left to win (every one owned) gives
// the box's coins instead; the draw never loops.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/ClickHooks.h"

namespace zv {
class Button;
class GameObject;
class Sprite;
class Text;
}  // namespace zv

namespace zorvane {

class MysteryBoxScreen : public zv::Component {
    ZV_COMPONENT(MysteryBoxScreen, zv::Component)
  public:
    static constexpr const char* kEpicKey = "EpicBoxAmount";
    static constexpr int kEpicForLegendary = 5;
    enum class Grade { Rare, Epic, Legendary };
    enum RewardType { Coins = 0, Character = 1, Vehicle = 2, Prop = 3 };

    // Set on the scene object.
    std::vector<zv::Ref<zv::GameObject>> Box;        // each with a button, an image, a MysteryBox
    std::vector<zv::Ref<zv::GameObject>> OpenedBox;  // children "RewardIcon" (image), "Text"
    std::shared_ptr<zv::Sprite> RareBox, OpenedRareBox, EpicBox, OpenedEpicBox, LegendaryBox, OpenedLegendaryBox;
    zv::Ref<zv::Button> UpRateButton, BackButton;
    zv::Ref<zv::Text> NoButtonText, TextDemo;
    zv::Ref<zv::GameObject> TextHolder, TextRareHolder, TextEpicHolder, TextLegendarayHolder,
        WatchAdToGetLegendaryBoxTxt;

    // Wired by the run controller: the end screen after the boxes.
    std::function<void()> showEndScreen;

    int EpicBoxAmount = 0;
    int rewardType = Coins;

    Grade GradeOf(int index) const;
    // What the last pick gave: coins (0 for an item) and the item's name.
    int LastCoins() const { return _lastCoins; }
    const std::string& LastItem() const { return _lastItem; }

    void BoxOnClick(int index);
    void UpRateButtonOnClick();
    void BackOnClick();
    // Grant an item the player does not own and show it in opened box `index`; false when
    // none is left to grant.
    bool EarnDoll(int index);
    bool EarnVehicle(int index);
    bool EarnProp(int index);

    // The kind of an item pick: coins when every kind is owned, else one of the kinds whose
    // flag is not set, with equal chances.
    static int DrawKind(bool allDolls, bool allVehicles, bool allProps);

    void Start() override;
    void OnDestroy() override;

  private:
    void GiveCoins(int index, int amount);
    void GiveItem(int index, int coinsMin, int coinsMax);
    bool Earn(int index, const std::vector<std::string>& names, bool lastIncluded, const std::string& iconFolder);
    void SetGrade(Grade grade);
    void GrowIn(int index);
    zv::Sequence WobbleLater(int index, float delay);

    std::vector<Grade> _grades;
    ClickHooks _hooks;
    int _lastCoins = 0;
    std::string _lastItem;
};

}  // namespace zorvane
