/*
 * Takes a row of boxes through a pick, an upgrade by a rewarded ad and a second pick. Start makes
 * the row Rare, hooks the buttons and works out which kinds of item are fully owned. BoxOnClick
 * locks the row, draws a kind and pays by grade through GiveCoins or GiveItem. UpRateButtonOnClick
 * unlocks the row at a higher grade, chosen by EpicBoxAmount, which is kept in StoredEntry and so
 * builds up over several showings. Start must come first, because it sizes _grades, which SetGrade
 * writes by index.
 */
#include "game/ui/MysteryBoxScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/StoredEntry.h"
#include "game/data/UserData.h"
#include "game/services/RewardedAdOrder.h"
#include "game/ui/GuiShop.h"
#include "game/ui/MenuArt.h"
#include "game/ui/MysteryBox.h"
#include "game/ui/RewardManager.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(MysteryBoxScreen) {
    t.Field("Box", &MysteryBoxScreen::Box)
        .Field("OpenedBox", &MysteryBoxScreen::OpenedBox)
        .Field("RareBox", &MysteryBoxScreen::RareBox)
        .Field("OpenedRareBox", &MysteryBoxScreen::OpenedRareBox)
        .Field("EpicBox", &MysteryBoxScreen::EpicBox)
        .Field("OpenedEpicBox", &MysteryBoxScreen::OpenedEpicBox)
        .Field("LegendaryBox", &MysteryBoxScreen::LegendaryBox)
        .Field("OpenedLegendaryBox", &MysteryBoxScreen::OpenedLegendaryBox)
        .Field("UpRateButton", &MysteryBoxScreen::UpRateButton)
        .Field("BackButton", &MysteryBoxScreen::BackButton)
        .Field("NoButtonText", &MysteryBoxScreen::NoButtonText)
        .Field("TextDemo", &MysteryBoxScreen::TextDemo)
        .Field("TextHolder", &MysteryBoxScreen::TextHolder)
        .Field("TextRareHolder", &MysteryBoxScreen::TextRareHolder)
        .Field("TextEpicHolder", &MysteryBoxScreen::TextEpicHolder)
        .Field("TextLegendarayHolder", &MysteryBoxScreen::TextLegendarayHolder)
        .Field("WatchAdToGetLegendaryBoxTxt", &MysteryBoxScreen::WatchAdToGetLegendaryBoxTxt)
        .Method("UpRateButtonOnClick", &MysteryBoxScreen::UpRateButtonOnClick)
        .Method("BackOnClick", &MysteryBoxScreen::BackOnClick);
}

namespace {

// A Ref that yields no object is skipped, so the screen still works when a text holder is not set.
void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}

void Say(const Ref<Text>& text, const std::string& s) {
    if (Text* t = text.Get()) t->SetText(s);
}

Image* ImageOf(const Ref<GameObject>& go) {
    return go ? go->GetComponent<Image>() : nullptr;
}

// Every entry but the last owned (a list of one entry or none says nothing).
void SetFlag(bool& flag, const std::vector<std::string>& names) {
    if (names.size() <= 1) return;
    flag = true;
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        if (!App::UserData().GetItemBuyStatus(names[i])) {
            flag = false;
            return;
        }
    }
}

}  // namespace

int MysteryBoxScreen::DrawKind(bool allDolls, bool allVehicles, bool allProps) {
    // With all dolls owned and the rest not, the list is {Vehicle, Prop}; Range(0, 2) gives 0 or
    // 1, so the result is 2 or 3.
    std::vector<int> open;
    if (!allDolls) open.push_back(Character);
    if (!allVehicles) open.push_back(Vehicle);
    if (!allProps) open.push_back(Prop);
    if (open.empty()) return Coins;
    return open[static_cast<size_t>(Random::Range(0, static_cast<int>(open.size())))];
}

// Rare is also the answer for an index outside _grades, which means every index before Start has
// filled it.
MysteryBoxScreen::Grade MysteryBoxScreen::GradeOf(int index) const {
    return index >= 0 && static_cast<size_t>(index) < _grades.size() ? _grades[static_cast<size_t>(index)]
                                                                     : Grade::Rare;
}

void MysteryBoxScreen::Start() {
    if (Button* b = BackButton.Get()) b->GetGameObject()->SetActive(false);
    if (Button* b = UpRateButton.Get()) b->GetGameObject()->SetActive(false);
    Show(TextHolder, false);
    for (const auto& opened : OpenedBox) Show(opened, false);

    _grades.assign(Box.size(), Grade::Rare);
    for (size_t i = 0; i < Box.size(); ++i) {
        GameObject* box = Box[i].Get();
        if (!box) continue;
        if (Image* image = box->GetComponent<Image>()) image->sprite = RareBox;
        Ref<MysteryBoxScreen> self(this);
        const int index = static_cast<int>(i);
        // The handler holds a Ref and not the bare pointer, so a click that comes after the screen
        // is gone does nothing. The index is copied, since the loop variable moves on.
        _hooks.Add(box->GetComponent<Button>(), [self, index] {
            if (MysteryBoxScreen* s = self.Get()) s->BoxOnClick(index);
        });
        GrowIn(static_cast<int>(i));
        // The half second is the length of GrowIn's tween. Wobble begins by killing the tweens on
        // the box, so an earlier start would cut the entrance short.
        StartSequence(WobbleLater(static_cast<int>(i), 0.5f));
    }
    Show(TextRareHolder, true);
    Show(TextLegendarayHolder, false);
    Show(TextEpicHolder, false);
    Show(TextHolder, false);

    // No stored entry counts as 0, and the label then reads "5 Epic Box"; with 3 stored it reads
    // "2 Epic Box".
    EpicBoxAmount = StoredEntry::ReadInt(kEpicKey).value_or(0);
    Say(TextDemo, std::to_string(kEpicForLegendary - EpicBoxAmount) + " Epic Box");
    Say(NoButtonText, "No, thanks");

    UserData& user = App::UserData();
    // BoxOnClick hands these flags to DrawKind, so they have to be settled before the first pick.
    SetFlag(user.BoughtAllDoll, GameData::listNameDoll);
    SetFlag(user.BoughtAllVehicle, GameData::listNameVehicle);
    SetFlag(user.BoughtAllProp, GameData::listNameProp);

    _hooks.Add(UpRateButton.Get(), this, &MysteryBoxScreen::UpRateButtonOnClick);
    _hooks.Add(BackButton.Get(), this, &MysteryBoxScreen::BackOnClick);
}

void MysteryBoxScreen::OnDestroy() {
    // The handlers were given this screen, so they come off before it goes away.
    _hooks.Clear();
}

void MysteryBoxScreen::GrowIn(int index) {
    GameObject* box = Box[static_cast<size_t>(index)].Get();
    if (!box) return;
    Transform* t = box->GetTransform();
    // With From, the tween starts at (5, 1, 1) and ends at the scale the box has now, so the scale
    // is put to 1 first. Unscaled time lets it play while the game's time scale is 0.
    t->SetLocalScale({1, 1, 1});
    Tweens::Scale(t, Vector3{5, 1, 1}, 0.5f).From().SetEase(Ease::BackOut).SetUpdate(UpdateType::Unscaled);
}

Sequence MysteryBoxScreen::WobbleLater(int index, float delay) {
    co_await WaitRealSeconds(delay);
    // Looked up after the wait and not before, because the box may have been destroyed in the
    // meantime.
    GameObject* box = Box[static_cast<size_t>(index)].Get();
    if (!box) co_return;
    // A row already picked from stays still.
    if (Button* button = box->GetComponent<Button>(); button && !button->interactable) co_return;
    if (MysteryBox* wobble = box->GetComponent<MysteryBox>()) wobble->RunAnimation();
}

void MysteryBoxScreen::BoxOnClick(int index) {
    if (index < 0 || static_cast<size_t>(index) >= Box.size()) return;
    // Every box stops, not just the picked one. A box whose WobbleLater is still waiting is caught
    // by the button check there, as the buttons are locked below.
    for (const auto& ref : Box) {
        if (GameObject* box = ref.Get()) {
            if (MysteryBox* wobble = box->GetComponent<MysteryBox>()) wobble->StopAnimation();
        }
    }
    // Only the epic case reads this draw: up to 95 pays coins, above that it tries an item.
    const int a = Random::Range(1, 100);
    const UserData& user = App::UserData();
    // Drawn for every grade, though a rare box still ends with Coins, because GiveCoins overwrites
    // rewardType.
    rewardType = DrawKind(user.BoughtAllDoll, user.BoughtAllVehicle, user.BoughtAllProp);
    for (const auto& ref : Box) {
        if (GameObject* box = ref.Get()) {
            if (Button* button = box->GetComponent<Button>()) button->interactable = false;
        }
    }
    // Shown whatever the grade; the epic and legendary cases hide it again, so an upgrade is
    // offered only after a rare pick.
    if (Button* b = UpRateButton.Get()) b->GetGameObject()->SetActive(true);
    if (Button* b = BackButton.Get()) b->GetGameObject()->SetActive(true);

    // Moves the back button to x = 0 and keeps its height, for the grades in which the up-rate
    // button beside it is hidden.
    auto centreBack = [this] {
        if (Button* b = BackButton.Get()) {
            if (auto* r = b->GetComponent<RectTransform>()) r->SetAnchoredPosition({0, r->AnchoredPosition().y});
        }
    };
    switch (GradeOf(index)) {
        case Grade::Rare:
            GiveCoins(index, Random::Range(500, 2000));
            // A full count means the next ad brings legendary boxes, so the text that says so
            // takes the place of the usual hint.
            if (StoredEntry::ReadInt(kEpicKey).value_or(0) == kEpicForLegendary) {
                Show(WatchAdToGetLegendaryBoxTxt, true);
                Show(TextHolder, false);
            } else {
                Show(TextHolder, true);
                Show(WatchAdToGetLegendaryBoxTxt, false);
            }
            break;
        case Grade::Epic:
            if (a <= 95)
                GiveCoins(index, Random::Range(500, 3000));
            else
                GiveItem(index, 500, 2999);
            // The count stops at 5: from 3 an epic pick stores 4, the next stores 5, and a further
            // one would leave it at 5. It is written at once, so it lasts beyond this screen.
            EpicBoxAmount = std::min(EpicBoxAmount + 1, kEpicForLegendary);
            StoredEntry::WriteInt(kEpicKey, EpicBoxAmount);
            if (Button* b = UpRateButton.Get()) b->GetGameObject()->SetActive(false);
            centreBack();
            break;
        case Grade::Legendary:
            GiveItem(index, 10000, 49999);
            // A legendary pick uses up the count, and five epic picks are needed again.
            EpicBoxAmount = 0;
            StoredEntry::WriteInt(kEpicKey, 0);
            if (Button* b = UpRateButton.Get()) b->GetGameObject()->SetActive(false);
            centreBack();
            Show(TextHolder, false);
            Show(TextRareHolder, false);
            break;
    }
    Show(TextRareHolder, false);
    // OpenedBox is indexed by the box's number, so it needs an entry for each entry of Box.
    Show(OpenedBox[static_cast<size_t>(index)], true);
    Say(NoButtonText, "Return");
}

// Tries the kind drawn in rewardType. Coins falls to the default and leaves `given` false, as does
// a kind with nothing left, so each pick pays something.
void MysteryBoxScreen::GiveItem(int index, int coinsMin, int coinsMax) {
    bool given = false;
    switch (rewardType) {
        case Character:
            given = EarnDoll(index);
            break;
        case Vehicle:
            given = EarnVehicle(index);
            break;
        case Prop:
            given = EarnProp(index);
            break;
        default:
            break;
    }
    // Range leaves out its upper bound, and the + 1 lets coinsMax itself come up: 500 and 2999
    // become Range(500, 3000).
    if (!given) GiveCoins(index, Random::Range(coinsMin, coinsMax + 1));
}

void MysteryBoxScreen::GiveCoins(int index, int amount) {
    _lastCoins = amount;
    _lastItem.clear();
    rewardType = Coins;
    GameObject* box = Box[static_cast<size_t>(index)].Get();
    if (RewardManager* fly = RewardManager::Instance(); fly && box)
        fly->CountCoins(box->GetComponent<RectTransform>());
    // The balance is set before the opened box is looked up, so the coins count even when there is
    // nowhere to show them.
    const int balance = App::UserData().Coins().Value() + amount;
    GuiShop::SetBalance(balance);
    GameObject* opened = OpenedBox[static_cast<size_t>(index)].Get();
    if (!opened) return;
    if (Transform* icon = opened->GetTransform()->Find("RewardIcon")) {
        if (auto* image = icon->GetGameObject()->GetComponent<Image>()) {
            image->sprite = Sprite::Load("goldRewardicons/10000 Coin");
            icon->SetLocalScale({1, 1, 1});
        }
    }
    if (Transform* text = opened->GetTransform()->Find("Text")) {
        if (auto* label = text->GetGameObject()->GetComponent<Text>()) label->SetText("x" + std::to_string(amount));
    }
}

bool MysteryBoxScreen::Earn(int index, const std::vector<std::string>& names, bool lastIncluded,
                            const std::string& iconFolder) {
    // Without lastIncluded the final name can't be won: ten names give a count of 9. The empty
    // case is apart because size() - 1 would wrap around to a huge number.
    const size_t count = lastIncluded ? names.size() : (names.empty() ? 0 : names.size() - 1);
    std::vector<std::string> left;
    for (size_t i = 0; i < count; ++i) {
        if (!App::UserData().GetItemBuyStatus(names[i])) left.push_back(names[i]);
    }
    if (left.empty()) {
        Log::Message("No item of this kind is left to win; the box gives coins");
        return false;
    }
    const std::string name = left[static_cast<size_t>(Random::Range(0, static_cast<int>(left.size())))];
    Log::Message(name);
    Log::Message(std::string("Da mua ") + (App::UserData().GetItemBuyStatus(name) ? "True" : "False"));
    // The item is saved as owned before any picture is touched. That is why a missing opened box
    // still returns true: the grant has been made, and false would make GiveItem pay coins as
    // well.
    App::UserData().SetAndSaveItemBuyStatus(name, true);
    _lastCoins = 0;
    _lastItem = name;
    GameObject* opened = OpenedBox[static_cast<size_t>(index)].Get();
    if (!opened) return true;
    if (Transform* icon = opened->GetTransform()->Find("RewardIcon")) {
        if (auto* image = icon->GetGameObject()->GetComponent<Image>()) {
            const std::string path = iconFolder + name;
            // The file is looked for first, so Sprite::Load is only asked for a picture that was
            // found. Item pictures take their own size at scale 0.3; the star stays at scale 1.
            if (Resources::FindFile(path, {".png", ".json"})) {
                image->sprite = Sprite::Load(path);
                image->SetNativeSize();
                icon->SetLocalScale({0.3f, 0.3f, 1});
            } else {
                // No picture of this item: a star in the box's place.
                image->sprite = MenuArt::Icon(MenuIcon::Star, 120);
                icon->SetLocalScale({1, 1, 1});
            }
        }
    }
    if (Transform* text = opened->GetTransform()->Find("Text")) {
        if (auto* label = text->GetGameObject()->GetComponent<Text>()) label->SetText(name);
    }
    return true;
}

bool MysteryBoxScreen::EarnDoll(int index) {
    // Set here as well, so a direct call without BoxOnClick's draw leaves the matching kind. When
    // nothing is left the kind stays, and GiveCoins is what turns it to Coins.
    rewardType = Character;
    return Earn(index, GameData::listNameDoll, false, "dolliconsNew/");
}

bool MysteryBoxScreen::EarnVehicle(int index) {
    rewardType = Vehicle;
    return Earn(index, GameData::listNameVehicle, false, "vehicleiconsNew/");
}

bool MysteryBoxScreen::EarnProp(int index) {
    rewardType = Prop;
    return Earn(index, GameData::listNameProp, true, "propiconsNew1/");
}

// Changes the whole row and undoes the last pick: the boxes look closed again, their buttons work
// and the opened ones are hidden. A grade other than Legendary gets the epic pictures.
void MysteryBoxScreen::SetGrade(Grade grade) {
    const std::shared_ptr<Sprite>& closed = grade == Grade::Legendary ? LegendaryBox : EpicBox;
    const std::shared_ptr<Sprite>& open = grade == Grade::Legendary ? OpenedLegendaryBox : OpenedEpicBox;
    for (size_t i = 0; i < Box.size(); ++i) {
        _grades[i] = grade;
        if (Image* image = ImageOf(Box[i])) image->sprite = closed;
        if (GameObject* box = Box[i].Get()) {
            if (Button* button = box->GetComponent<Button>()) button->interactable = true;
        }
        if (i < OpenedBox.size()) {
            if (Image* image = ImageOf(OpenedBox[i])) image->sprite = open;
            Show(OpenedBox[i], false);
        }
        if (grade == Grade::Legendary) GrowIn(static_cast<int>(i));
    }
}

void MysteryBoxScreen::UpRateButtonOnClick() {
    // The ad may outlast the screen, so the callback checks the Ref before it touches anything.
    Ref<MysteryBoxScreen> self(this);
    RewardedAdOrder::Show(
        [self] {
            MysteryBoxScreen* s = self.Get();
            if (!s) return;
            for (size_t i = 0; i < s->Box.size(); ++i) {
                if (GameObject* box = s->Box[i].Get()) {
                    // This has to come before SetGrade, whose GrowIn starts a new tween on
                    // legendary boxes that a later Kill would stop.
                    Tweens::Kill(box->GetTransform());
                    box->GetTransform()->SetLocalScale({1, 1, 1});
                    // The buttons are still locked at this point. WobbleLater checks them only
                    // after its half second, when SetGrade below has unlocked them.
                    s->StartSequence(s->WobbleLater(static_cast<int>(i), 0.5f));
                }
            }
            Say(s->NoButtonText, "No, thanks");
            if (Button* b = s->UpRateButton.Get()) b->GetGameObject()->SetActive(false);
            if (Button* b = s->BackButton.Get()) b->GetGameObject()->SetActive(false);
            // Above 4 is the same as having reached kEpicForLegendary, since the count is capped
            // at 5.
            if (s->EpicBoxAmount > 4) {
                s->SetGrade(Grade::Legendary);
                Show(s->TextHolder, false);
                Show(s->WatchAdToGetLegendaryBoxTxt, false);
                Show(s->TextLegendarayHolder, true);
            } else {
                s->SetGrade(Grade::Epic);
                Show(s->TextHolder, false);
                Show(s->TextEpicHolder, true);
            }
        },
        nullptr, "Watch_ad_to_up_rate_mystery_box");
}

void MysteryBoxScreen::BackOnClick() {
    // The end screen is called up before this one hides; with no callback set, the screen just
    // hides.
    if (showEndScreen) showEndScreen();
    GetGameObject()->SetActive(false);
}

}  // namespace zorvane
