/*
 * Fills the achievement rows from stored counters and tier lists, and moves a track on when its
 * gift is claimed. One row number ties everything together: it picks the entry in kTracks, the
 * tier list in Tiers, the row object in listArchivement and the claim hook, so their orders must
 * match. LoadTiers has to fill the lists before Show, which reads the counters afresh each time. A
 * claim comes back from the row through OnClickClaim to ResetTrack, which writes the new state to
 * the game data.
 */
#include "game/run/ArchivementScreeen.h"

#include <algorithm>

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameData.h"
#include "game/run/ArchievementPrefab.h"
#include "game/ui/MenuScreensManager.h"
#include "game/ui/OffBgGame.h"

namespace zorvane {

using namespace zv;

namespace {

using GD = GameData;

// In the order of the screen's rows.
const ArchivementScreeen::Track kTracks[ArchivementScreeen::kRows] = {
    {"DismountArchivement", "totalDismount", "Complete ", " dismounts", &GD::totalDismount,
     &GD::totalDismount, &GD::archiveCurrentDismount, &GD::archiveCurrentDismount, false},
    {"ScorePointArchivement", "scorePoint", "Scores ", " points", &GD::scorePoint, &GD::scorePoint,
     &GD::archiveScorePoint, &GD::archiveScorePoint, false},
    {"BreakBoneArchivement", "breakBone", "Break bone ", " times", &GD::breakBoneTime, &GD::breakBoneTime,
     &GD::archiveCurrentBreakBone, &GD::archiveCurrentBreakBone, false},
    {"DismemberPartArchivement", "dismemberPart", "Dismember ", " parts", &GD::dismemberPart,
     &GD::dismemberPart, &GD::archiveDismemberPart, &GD::archiveDismemberPart, false},
    {"OnAirTimeArchivement", "onAirTime", "On air for ", " seconds", &GD::onAirTime, &GD::onAirTime,
     &GD::archiveOnAir, &GD::archiveOnAir, true},
    {"DoFlipArchivement", "doFlip", "Do ", " times", &GD::doFlip, &GD::doFlip, &GD::archiveDoFlip,
     &GD::archiveDoFlip, false},
    {"BreakVehicleArchivement", "breakVehicle", "Break ", " vehicle parts", &GD::breakPartVehicle,
     &GD::breakPartVehicle, &GD::archiveBreakPartVehicle, &GD::archiveBreakPartVehicle, false},
};

// The tier a stored index stands for: itself, the last one when it runs past the end, the
// first when it is damaged below 0.
int ShownTier(int stored, int count) {
    // With 5 tiers, a stored 7 gives 4 and -2 gives 0. The count must be at least 1, because clamp
    // needs its lower bound not above the upper; FillRow returns early on an empty list.
    return std::clamp(stored, 0, count - 1);
}

}  // namespace

ZV_REGISTER(ArchivementScreeen) {
    t.Field("_backButton", &ArchivementScreeen::_backButton)
        .Field("_rectListArchive", &ArchivementScreeen::_rectListArchive);
}

const ArchivementScreeen::Track& ArchivementScreeen::TrackOf(int row) {
    return kTracks[row];
}

// Returns the list itself, so LoadTiers can assign through it. The row is not checked and must be
// from 0 to kRows - 1.
std::vector<ArchivementTier>& ArchivementScreeen::Tiers(int row) {
    std::vector<ArchivementTier>* lists[kRows] = {&listDismountArchive,    &listScorePointArchive,
                                                  &listBreakBoneArchive,   &listDismemberPartArchive,
                                                  &listOnAirArchive,       &listDoFlip,
                                                  &listBreakVehicleArchive};
    return *lists[row];
}

void ArchivementScreeen::LoadTiers() {
    for (int row = 0; row < kRows; ++row)
        Tiers(row) = LoadArchivementTiers(kTracks[row].tierClass, kTracks[row].targetField);
}

void ArchivementScreeen::Start() {
    Ref<ArchivementScreeen> self(this);
    // The scene may supply fewer row objects than there are tracks; the tracks beyond them get no
    // hook.
    for (int row = 0; row < kRows && row < static_cast<int>(listArchivement.size()); ++row) {
        if (ArchievementPrefab* prefab = listArchivement[row].Get()) {
            _claimHooks[row] = prefab->OnClickClaim.Add([self, row](int claimed) {
                if (ArchivementScreeen* screen = self.Get()) screen->ResetTrack(row, claimed);
            });
        }
    }
    if (Button* back = _backButton.Get()) {
        _backHook = back->onClick.Add([self] {
            if (ArchivementScreeen* screen = self.Get()) screen->BackClick();
        });
    }
}

void ArchivementScreeen::OnDestroy() {
    // The same bounds as in Start, so each hook is removed from the row it was added to.
    for (int row = 0; row < kRows && row < static_cast<int>(listArchivement.size()); ++row) {
        if (ArchievementPrefab* prefab = listArchivement[row].Get())
            prefab->OnClickClaim.Remove(_claimHooks[row]);
    }
    if (Button* back = _backButton.Get()) back->onClick.Remove(_backHook);
}

void ArchivementScreeen::Show(float time) {
    BaseMenuScreen::Show(time);
    // Puts the list back at its starting position, whatever the scrolling of the last visit.
    if (RectTransform* list = _rectListArchive.Get()) list->SetAnchoredPosition({0, 0});
    for (int row = 0; row < kRows; ++row) FillRow(row);
}

void ArchivementScreeen::FillRow(int row) {
    if (row >= static_cast<int>(listArchivement.size())) return;
    ArchievementPrefab* prefab = listArchivement[row].Get();
    if (!prefab) return;
    const Track& track = kTracks[row];
    const std::vector<ArchivementTier>& tiers = Tiers(row);
    // A row without tiers has nothing to show or pay.
    prefab->GetGameObject()->SetActive(!tiers.empty());
    if (tiers.empty()) {
        Log::Warning(std::string("The achievement ") + track.tierClass + " has no tiers; its row is hidden");
        return;
    }
    const int count = static_cast<int>(tiers.size());
    const int shown = ShownTier(track.tierIndex(), count);
    // On the last tier the next one is that tier again: with 5 tiers, shown 4 gives next 4.
    const int next = std::min(shown + 1, count - 1);
    const ArchivementTier& tier = tiers[static_cast<size_t>(shown)];
    const float counter = track.counter();
    // Rounding is for the text only. The claim test below uses the exact counter, so 59.6 reads as
    // 60 but does not yet meet a target of 60.
    const float progress = track.roundedProgress ? Mathf::Round(counter) : counter;
    const std::string target = FormatInt(tier.target);
    prefab->SetArchivement(shown, track.before + target + track.after,
                           FormatFloatG7(progress) + "\\" + target, tier.coinGift,
                           counter >= static_cast<float>(tier.target));
    // Handed over in advance, because the row repaints itself on a claim before the screen hears
    // of it.
    prefab->targetNext = tiers[static_cast<size_t>(next)].target;
    prefab->coinNext = tiers[static_cast<size_t>(next)].coinGift;
}

// Starts the next tier's count from 0; progress beyond the claimed target is not carried over.
// With 5 tiers, claiming 1 stores 2 and claiming 4 stores 4 again. The row is not refilled here,
// since ClickClaim has already shown the next tier.
void ArchivementScreeen::ResetTrack(int row, int claimed) {
    const Track& track = kTracks[row];
    const int count = static_cast<int>(Tiers(row).size());
    track.setCounter(0.0f);
    // The next tier; the last one repeats, and nothing moves past it.
    track.setTierIndex(count == 0 ? 0 : std::clamp(claimed + 1, 0, count - 1));
}

void ArchivementScreeen::BackClick() {
    // Back through the stack, so the main screen comes back instead of an empty menu.
    MenuScreensManager* stack = MenuScreensManager::Instanse();
    if (stack && stack->Current() == this) {
        stack->ShowPrevious();
    } else {
        // Without a stack, or with another screen current in it, going to the previous screen
        // would not close this one, so it hides itself and turns the background off.
        GetGameObject()->SetActive(false);
        if (OffBgGame* bg = OffBgGame::instance()) bg->SetOffBackground();
    }
}

}  // namespace zorvane
