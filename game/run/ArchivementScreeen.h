#pragma once
// The achievements screen of the menu: one row for each of the seven lifetime counts (pushes,
// points, bone breaks, torn-off parts, seconds in the air, flips in the latest run, broken
// vehicle parts), showing its current tier with target, progress and coin gift. A claim pays
// the gift and moves the count to its next tier from 0; the last tier repeats.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/run/ArchivementTier.h"
#include "game/ui/BaseMenuScreen.h"

namespace zv {
class Button;
class RectTransform;
}  // namespace zv

namespace zorvane {

class ArchievementPrefab;

class ArchivementScreeen : public BaseMenuScreen {
    ZV_COMPONENT(ArchivementScreeen, BaseMenuScreen)
  public:
    static constexpr int kRows = 7;

    // What each row counts: its tier class and target field (the resource's form), the words of
    // its title around the number, and its stored counter and tier index.
    struct Track {
        const char* tierClass;
        const char* targetField;
        const char* before;
        const char* after;
        float (*counter)();
        void (*setCounter)(float);
        int (*tierIndex)();
        void (*setTierIndex)(int);
        bool roundedProgress;  // seconds in the air are shown as whole seconds
    };
    static const Track& TrackOf(int row);

    // Set on the scene object.
    zv::Ref<zv::Button> _backButton;
    zv::Ref<zv::RectTransform> _rectListArchive;
    std::vector<zv::Ref<ArchievementPrefab>> listArchivement;  // the seven rows, in order
    std::vector<ArchivementTier> listDismountArchive, listScorePointArchive, listBreakBoneArchive,
        listDismemberPartArchive, listOnAirArchive, listDoFlip, listBreakVehicleArchive;

    std::vector<ArchivementTier>& Tiers(int row);
    // Every row's tiers from the shipped resources.
    void LoadTiers();

    void Show(float time) override;
    // The row's current tier from its stored counter and tier index.
    void FillRow(int row);

    void DisMountArchiveReset(int current_archive) { ResetTrack(0, current_archive); }
    void ScorePointArchiveReset(int current_archive) { ResetTrack(1, current_archive); }
    void BreakBoneArchiveReset(int current_archive) { ResetTrack(2, current_archive); }
    void DismemberPartReset(int current_archive) { ResetTrack(3, current_archive); }
    void OnAirArchiveReset(int current_archive) { ResetTrack(4, current_archive); }
    void DoFlipArchiveReset(int current_archive) { ResetTrack(5, current_archive); }
    void BreakVehicleReset(int current_archive) { ResetTrack(6, current_archive); }

    void Start() override;
    void OnDestroy() override;

  private:
    void ResetTrack(int row, int claimed);
    void BackClick();

    std::array<int, kRows> _claimHooks{};
    int _backHook = 0;
};

}  // namespace zorvane
