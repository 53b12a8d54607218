/*
 * Pays a tier's coins on a press of the claim button and repaints the row without waiting for the
 * screen. SetArchivement has to run first, since it sets the gift and whether it may be claimed,
 * and the next tier's numbers must be in place before the press because ClickClaim shows them.
 * OnClickClaim then reports the claimed index, and its listener updates the stored progress.
 */
#include "game/run/ArchievementPrefab.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/UserData.h"
#include "game/ui/GuiShop.h"
#include "game/ui/RewardManager.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ArchievementPrefab) {
    t.Field("_archivement", &ArchievementPrefab::_archivement)
        .Field("_complete", &ArchievementPrefab::_complete)
        .Field("_coin", &ArchievementPrefab::_coin)
        .Field("_buttonGet", &ArchievementPrefab::_buttonGet)
        .Field("claimOff", &ArchievementPrefab::claimOff)
        .Field("m_audio", &ArchievementPrefab::m_audio)
        .Field("s1", &ArchievementPrefab::s1)
        .Field("s2", &ArchievementPrefab::s2);
}

void ArchievementPrefab::Start() {
    if (Button* button = _buttonGet.Get()) {
        // The button may outlive this row, so the hook holds a reference that turns null instead
        // of a bare pointer.
        Ref<ArchievementPrefab> self(this);
        _claimHook = button->onClick.Add([self] {
            if (ArchievementPrefab* row = self.Get()) row->ClickClaim();
        });
    }
}

void ArchievementPrefab::OnDestroy() {
    if (Button* button = _buttonGet.Get()) button->onClick.Remove(_claimHook);
    OnClickClaim.Clear();
}

void ArchievementPrefab::SetArchivement(int id_, const std::string& archive, const std::string& complete,
                                        int coin_, bool isclaim) {
    id = id_;
    coin = coin_;
    claim = isclaim;
    if (Text* t = _archivement.Get()) t->SetText(archive);
    if (Text* t = _complete.Get()) t->SetText(complete);
    if (Text* t = _coin.Get()) t->SetText(FormatInt(coin_));
    // The mark is the inverse of the claim flag: it covers the button while the target is not
    // reached.
    if (GameObject* off = claimOff.Get()) off->SetActive(!isclaim);
}

void ArchievementPrefab::SetArchivementNext(int target_next, int coin_next) {
    targetNext = target_next;
    coinNext = coin_next;
}

void ArchievementPrefab::ClickClaim() {
    if (!claim) return;
    // Closed at once, so a second press of the same tier pays nothing.
    claim = false;
    PlayClaimSound();
    if (RewardManager* fly = RewardManager::Instance()) {
        if (Text* title = _archivement.Get()) fly->CountCoins(title->GetRectTransform());
    }
    // The gift is added to the stored balance, so 120 coins and a gift of 50 give 170. The shop,
    // when there is one, takes the new total; otherwise it is saved directly.
    const int balance = App::UserData().Coins().Value() + coin;
    if (GuiShop* wallet = GuiShop::instance())
        wallet->SetCoins(balance);
    else
        App::UserData().Coins().SetAndSave(balance);
    if (GameObject* off = claimOff.Get()) off->SetActive(true);
    if (Text* t = _archivement.Get()) t->SetText(s1 + FormatInt(targetNext) + s2);
    // The screen sets the counter to 0 on a claim, so the row can show 0 already. id and coin
    // still hold the claimed tier until the next SetArchivement.
    if (Text* t = _complete.Get()) t->SetText("0\\" + FormatInt(targetNext));
    if (Text* t = _coin.Get()) t->SetText(FormatInt(coinNext));
    OnClickClaim.Invoke(id);
}

void ArchievementPrefab::PlayClaimSound() {
    AudioSource* audio = m_audio.Get();
    // A sound still playing is left to finish instead of being restarted.
    if (!audio || audio->IsPlaying() || !App::UserData().Sound().Value()) return;
    audio->SetClip(claimClip);
    audio->pitch = 1.0f;
    audio->volume = 1.0f;
    audio->loop = false;
    audio->Play();
}

}  // namespace zorvane
