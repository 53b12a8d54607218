#pragma once
// The controller of the scene "LevelEditor": loads the palette's item templates, rebuilds
// the level being edited (App::CustomLevel, a new one named "CustomLevel" when none is
// set), keeps the placed items and the selection, connects the palette, the properties
// panel, the options pop-up, the gizmo and the camera, and saves the level with a
// thumbnail into its record and its file.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/LevelItemInfo.h"

namespace zv {
class Button;
class Camera;
class GameObject;
class Renderer;
class Template;
}  // namespace zv

namespace zorvane {

class CameraScrollAndZoom;
class CustomLevel;
class LevelEditorItemPanel;
class LevelEditorItemPropertiesPanel;
class LevelEditorOptionsPanel;
class LevelItem;
class SelectedItemPanel;

class LevelEditor : public zv::Component {
    ZV_COMPONENT(LevelEditor, zv::Component)
  public:
    static constexpr const char* kItemsFolder = "LevelEditorItemsNew";
    static constexpr int kThumbnailWidth = 480;
    static constexpr int kThumbnailHeight = 360;
    // The thumbnail camera's size is kept in this range (an empty level frames nothing).
    static constexpr float kThumbnailMinOrtho = 5.0f;
    static constexpr float kThumbnailMaxOrtho = 100.0f;
    static constexpr float kCameraZ = -30.0f;

    static LevelEditor* Instance() { return s_instance.Get(); }

    // Set on the scene object.
    zv::Ref<CameraScrollAndZoom> _cameraScrollAndZoom;
    zv::Ref<LevelItem> _stickmanZone;
    zv::Ref<SelectedItemPanel> _selectedItemPanel;
    zv::Ref<LevelEditorItemPanel> _levelEditorItemPanel;
    zv::Ref<LevelEditorItemPropertiesPanel> _levelEditorItemPropertiesPanel;
    zv::Ref<LevelEditorOptionsPanel> _levelEditorOptionsPanel;
    zv::Ref<zv::Button> _levelEditorOptionsButton;
    zv::Ref<zv::Renderer> _grid;

    void AddLevelItem(const std::string& name);
    LevelItem* LoadItem(const std::string& name);
    void LoadLevel(const std::vector<LevelItemInfo>& records);
    void SelectLevelItem(LevelItem* item);
    void UnselectLevelItem();
    // The level's thumbnail, PNG data of 480 x 360 pixels.
    std::vector<uint8_t> GetScreenshot();

    void OnLevelItemClicked(LevelItem* item);
    void OnCloneItemClicked();
    void OnDeleteItemClicked();
    void OnSaveLevelClicked();
    void ToggleOptions();

    const std::vector<zv::Ref<LevelItem>>& LevelItems() const { return _levelItems; }
    LevelItem* Selected() const { return _levelItem.Get(); }
    // The palette's item names in palette order.
    const std::vector<std::string>& PaletteNames() const { return _paletteNames; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Subscribe(LevelItem* item);
    std::vector<LevelItem*> AliveItems() const;
    void SetEditorViewShown(bool shown);
    void FillRecord();
    void MarkItems(zv::Camera& camera, const std::vector<LevelItem*>& items);

    std::vector<zv::Ref<LevelItem>> _levelItems;
    // Stored items of a kind this build has no template for, saved back as they were.
    std::vector<LevelItemInfo> _keptRecords;
    bool _optionsWasShowing = false;
    std::vector<std::string> _marks;
    std::map<std::string, const zv::Template*> _levelItemsPrefabs;
    std::vector<std::string> _paletteNames;
    zv::Ref<LevelItem> _levelItem;
    int _ortho = 0;
    struct Hook {
        zv::Ref<LevelItem> item;
        int id;
    };
    std::vector<Hook> _itemHooks;
    int _optionsHook = 0, _cloneHook = 0, _deleteHook = 0, _saveHook = 0;

    static inline zv::Ref<LevelEditor> s_instance;
};

}  // namespace zorvane
