/*
 * Runs the level editor scene from opening a level to saving it. Awake loads the item templates,
 * fills the palette and rebuilds the current level; after that, palette, item and panel clicks
 * arrive through hooks and change the list of placed items or the single selection. Each frame the
 * live items and the stickman zone go through the overlap pass, whose result decides what is
 * recorded as intersected. Saving copies the scene into the shared App::CustomLevel, takes a
 * thumbnail with the editor's own camera, writes the file and only then tidies up after a rename.
 * The hooks made in Awake and for each item are removed in OnDestroy.
 */
#include "game/editor/LevelEditor.h"

#include <algorithm>

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/picking/ColliderPointer.h"
#include "engine/platform/UiMapWriter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "game/data/App.h"
#include "game/data/CustomLevel.h"
#include "game/data/CustomLevelsManager.h"
#include "game/data/Sl.h"
#include "game/data/UserData.h"
#include "game/editor/CameraScrollAndZoom.h"
#include "game/editor/CameraScrollZoneUI.h"
#include "game/editor/ItemOverlaps.h"
#include "game/editor/LevelEditorItemPanel.h"
#include "game/editor/LevelEditorItemPropertiesPanel.h"
#include "game/editor/LevelEditorOptionsPanel.h"
#include "game/editor/ScreenshotAndBlur.h"
#include "game/editor/SelectedItemPanel.h"
#include "game/physics/LevelItem.h"
#include "game/services/PellaryBridge.h"
#include "game/ui/MessageBox.h"
#include "game/ui/MusicManager.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(LevelEditor) {
    t.Field("_cameraScrollAndZoom", &LevelEditor::_cameraScrollAndZoom)
        .Field("_stickmanZone", &LevelEditor::_stickmanZone)
        .Field("_selectedItemPanel", &LevelEditor::_selectedItemPanel)
        .Field("_levelEditorItemPanel", &LevelEditor::_levelEditorItemPanel)
        .Field("_levelEditorItemPropertiesPanel", &LevelEditor::_levelEditorItemPropertiesPanel)
        .Field("_levelEditorOptionsPanel", &LevelEditor::_levelEditorOptionsPanel)
        .Field("_levelEditorOptionsButton", &LevelEditor::_levelEditorOptionsButton)
        .Field("_grid", &LevelEditor::_grid)
        .Method("AddLevelItem", &LevelEditor::AddLevelItem)
        .Method("OnSaveLevelClicked", &LevelEditor::OnSaveLevelClicked);
}

namespace {

// Put before a level's name to form its key in the user's level records: a level "Maze" is kept
// under "CustomMaze".
const std::string kCustomPrefix = "Custom";

// Reads the sort key straight from the template's data, so no object has to be made for it. A
// missing or non-integer _order counts as 0.
int OrderOf(const Template& t) {
    const Json* item = t.RootComponent(LevelItem::StaticType());
    if (!item || !item->is_object()) return 0;
    const auto it = item->find("_order");
    return it != item->end() && it->is_number_integer() ? it->get<int>() : 0;
}

std::string VectorText(const CustomVector3& v) {
    return "(" + FormatFloatG7(v.X) + ", " + FormatFloatG7(v.Y) + ", " + FormatFloatG7(v.Z) + ")";
}

// Accepts null, and calls SetActive only when the state really changes.
void SetShown(GameObject* go, bool shown) {
    if (go && go->ActiveSelf() != shown) go->SetActive(shown);
}

}  // namespace

// The order matters: App::Init comes before App::CustomLevel is read, and the templates are mapped
// before LoadLevel, since LoadItem finds each one by name in that map.
void LevelEditor::Awake() {
    s_instance = this;
    Time::SetTimeScale(1.0f);
    MusicManager::Init();
    MusicManager::StopMusic(false);
    App::Init();
    if (SelectedItemPanel* gizmo = _selectedItemPanel.Get()) gizmo->Hide();

    // Only the workspace zone lets a press through the canvas to the items.
    ColliderPointer::Current().SetInterfaceFilter(
        [](GameObject* element) { return !element || !element->GetComponent<CameraScrollZoneUI>(); });

    std::vector<const Template*> templates;
    for (const Template* t : Resources::LoadAll(kItemsFolder)) {
        if (t && t->RootComponent(LevelItem::StaticType())) templates.push_back(t);
    }
    // Stable, so templates with the same _order, including those that have none and count as 0,
    // stay in the order LoadAll gave them.
    std::stable_sort(templates.begin(), templates.end(),
                     [](const Template* a, const Template* b) { return OrderOf(*a) < OrderOf(*b); });
    for (const Template* t : templates) {
        _levelItemsPrefabs[t->Name()] = t;
        _paletteNames.push_back(t->Name());
        if (LevelEditorItemPanel* palette = _levelEditorItemPanel.Get()) palette->AddItemIcon(t->Name());
    }

    if (App::CustomLevel()) {
        LoadLevel(App::CustomLevel()->LevelItemsInfo());
    } else {
        // A new level has no records to load, so the zone and the camera stay where the scene has
        // them.
        App::SetCustomLevel(std::make_shared<CustomLevel>("CustomLevel"));
    }

    // The handlers hold this Ref rather than a bare pointer and test it before each call, so a
    // click that finds no editor does nothing.
    Ref<LevelEditor> self(this);
    if (Button* options = _levelEditorOptionsButton.Get()) {
        _optionsHook = options->onClick.Add([self] {
            if (self) self->ToggleOptions();
        });
    }
    // The zone can be clicked and selected like an item but is not put in _levelItems, so it is
    // not stored as one of the level's items.
    if (LevelItem* zone = _stickmanZone.Get()) Subscribe(zone);
    if (LevelEditorItemPropertiesPanel* props = _levelEditorItemPropertiesPanel.Get()) {
        _cloneHook = props->OnCloneItemClicked.Add([self] {
            if (self) self->OnCloneItemClicked();
        });
        _deleteHook = props->OnDeleteItemClicked.Add([self] {
            if (self) self->OnDeleteItemClicked();
        });
        props->GetGameObject()->SetActive(false);
    }
    if (LevelEditorOptionsPanel* popUp = _levelEditorOptionsPanel.Get()) {
        _saveHook = popUp->OnSaveLevelClicked.Add([self] {
            if (self) self->OnSaveLevelClicked();
        });
    }
    if (PellaryBridge* bridge = PellaryBridge::instance.Get()) bridge->LogEvent("Play_editor_mode");
}

// Each target is looked up again through its Ref, because items and panels may already be gone
// when the editor is destroyed.
void LevelEditor::OnDestroy() {
    for (const Hook& h : _itemHooks) {
        if (LevelItem* item = h.item.Get()) item->OnLevelItemClicked.Remove(h.id);
    }
    _itemHooks.clear();
    if (Button* options = _levelEditorOptionsButton.Get()) options->onClick.Remove(_optionsHook);
    if (LevelEditorItemPropertiesPanel* props = _levelEditorItemPropertiesPanel.Get()) {
        props->OnCloneItemClicked.Remove(_cloneHook);
        props->OnDeleteItemClicked.Remove(_deleteHook);
    }
    if (LevelEditorOptionsPanel* popUp = _levelEditorOptionsPanel.Get()) popUp->OnSaveLevelClicked.Remove(_saveHook);
    for (const std::string& mark : _marks) UiMapWriter::ClearMark(mark);
    // Cleared only if it still points here, so that an editor which has already taken over as the
    // instance keeps its place.
    if (s_instance.Get() == this) s_instance = nullptr;
}

// Keeps the hook's id beside the item, as both OnDestroy and OnDeleteItemClicked need it to remove
// the handler.
void LevelEditor::Subscribe(LevelItem* item) {
    Ref<LevelEditor> self(this);
    const int id = item->OnLevelItemClicked.Add([self](LevelItem* clicked) {
        if (self) self->OnLevelItemClicked(clicked);
    });
    _itemHooks.push_back({Ref<LevelItem>(item), id});
}

// Makes an item from its template, under the editor's transform. An item that is returned is
// already subscribed and listed in _levelItems, so callers only have to place it. The result is
// null for an unknown name or a template without a LevelItem, and then nothing is left behind.
LevelItem* LevelEditor::LoadItem(const std::string& name) {
    const auto it = _levelItemsPrefabs.find(name);
    if (it == _levelItemsPrefabs.end()) {
        Log::Warning("There is no editor item \"" + name + "\"");
        return nullptr;
    }
    GameObject* made = it->second->Instantiate(GetTransform());
    LevelItem* item = made ? made->GetComponent<LevelItem>() : nullptr;
    if (!item) {
        if (made) Object::Destroy(made);
        Log::Warning("The editor item \"" + name + "\" has no LevelItem");
        return nullptr;
    }
    Subscribe(item);
    _levelItems.emplace_back(item);
    return item;
}

void LevelEditor::LoadLevel(const std::vector<LevelItemInfo>& records) {
    _levelItems.clear();
    const std::shared_ptr<CustomLevel>& level = App::CustomLevel();
    if (!level) return;
    // Only the position comes from the level: the zone gets no rotation and no speed, and keeps
    // the scale it has in the scene.
    if (LevelItem* zone = _stickmanZone.Get())
        zone->SetItem(0, level->StickmanZonePosition.ToVector3(), {0, 0, 0}, zone->GetTransform()->LossyScale());
    if (CameraScrollAndZoom* cam = _cameraScrollAndZoom.Get()) {
        // The stored Z is not used; the camera always goes to kCameraZ.
        cam->GetTransform()->SetPosition({level->CameraPosition.X, level->CameraPosition.Y, kCameraZ});
        Log::Message("Camera Editor Position " + VectorText(level->CameraPosition));
        if (Camera* camera = cam->Camera()) camera->orthographicSize = level->CameraOrtho;
    }
    // Copied first: the records may belong to the level being rebuilt.
    const std::vector<LevelItemInfo> copy = records;
    _keptRecords.clear();
    for (const LevelItemInfo& info : copy) {
        LevelItem* item = LoadItem(info.Name());
        if (!item) {
            // Kept as stored, so that a save does not lose it.
            _keptRecords.push_back(info);
            continue;
        }
        item->SetItem(info.Speed(), info.Position().ToVector3(), info.Rotation().ToVector3(),
                      info.Scale().ToVector3());
    }
}

// Puts the new item in the middle of the camera's view. Its own z is kept, so its depth stays as
// the template sets it.
void LevelEditor::AddLevelItem(const std::string& name) {
    LevelItem* item = LoadItem(name);
    if (!item) return;
    if (CameraScrollAndZoom* cam = _cameraScrollAndZoom.Get()) {
        const Vector3 c = cam->GetTransform()->Position();
        const Vector3 p = item->GetTransform()->Position();
        item->GetTransform()->SetPosition({c.x, c.y, p.z});
    }
    SelectLevelItem(item);
}

// The properties panel is given the item before it is shown. It stays hidden for the stickman
// zone, which keeps the clone and delete buttons away from it.
void LevelEditor::SelectLevelItem(LevelItem* item) {
    _levelItem = item;
    if (LevelEditorItemPropertiesPanel* props = _levelEditorItemPropertiesPanel.Get()) props->SetItem(item);
    if (SelectedItemPanel* gizmo = _selectedItemPanel.Get()) gizmo->Show(item);
    if (LevelEditorItemPropertiesPanel* props = _levelEditorItemPropertiesPanel.Get())
        props->GetGameObject()->SetActive(item && !item->IsStickmanZone());
}

void LevelEditor::UnselectLevelItem() {
    _levelItem = nullptr;
    if (SelectedItemPanel* gizmo = _selectedItemPanel.Get()) gizmo->Hide();
    if (LevelEditorItemPropertiesPanel* props = _levelEditorItemPropertiesPanel.Get())
        props->GetGameObject()->SetActive(false);
}

// Leaves out references whose item no longer exists, so callers need no null checks. The one extra
// place is for the zone, which Update appends.
std::vector<LevelItem*> LevelEditor::AliveItems() const {
    std::vector<LevelItem*> items;
    items.reserve(_levelItems.size() + 1);
    for (const Ref<LevelItem>& r : _levelItems) {
        if (LevelItem* item = r.Get()) items.push_back(item);
    }
    return items;
}

void LevelEditor::Update() {
    CameraScrollAndZoom* cam = _cameraScrollAndZoom.Get();
    Camera* camera = cam ? cam->Camera() : nullptr;
    if (camera) {
        // From size 30 up the grid's cells are three times as large.
        const int bucket = static_cast<int>(camera->orthographicSize / 30.0f);
        // The cast drops the fraction: size 29.9 gives 0, 30 gives 1 and 65 gives 2. The material
        // is touched only when this number changes, and since _ortho starts at 0, an editor opened
        // below size 30 leaves the grid as the scene set it.
        if (bucket != _ortho) {
            if (Renderer* grid = _grid.Get()) {
                // A grid 90 units wide repeats its texture 90 times in bucket 0 and 30 times from
                // bucket 1 on.
                const float d = bucket < 1 ? 1.0f : 3.0f;
                const Vector3 s = grid->GetTransform()->LossyScale();
                grid->GetMaterial()->mainTextureScale = {s.x / d, s.y / d};
            }
            _ortho = bucket;
        }
    }

    std::vector<LevelItem*> items = AliveItems();
    // The zone takes part in the overlap pass too, as its intersected state is recorded with the
    // level. It goes last, so the numbers MarkItems gives the items are not shifted by it.
    if (LevelItem* zone = _stickmanZone.Get()) items.push_back(zone);
    ItemOverlaps::Update(items);

    // A press outside the workspace, such as on a panel, keeps the selection, so that the panel's
    // buttons still have an item to act on.
    if (Input::GetMouseButtonDown(0) && cam && cam->PointerInZone()) UnselectLevelItem();
    if (UiMapWriter::Active() && camera) MarkItems(*camera, items);
}

void LevelEditor::MarkItems(Camera& camera, const std::vector<LevelItem*>& items) {
    // Tests in the real window find the items by these names: "EditorItem <n> <name>" by the
    // item's place in the level (from 1), "StickmanZone" for the zone.
    std::vector<std::string> names;
    for (size_t i = 0; i < items.size(); ++i) {
        ItemOverlaps::Corners corners;
        // An item without a shell gets no mark but still uses up its number: if the second of
        // three has none, the marks are numbered 1 and 3.
        if (!ItemOverlaps::ShellCorners(*items[i], corners)) continue;
        // Starts inside out, so that the first corner sets all four sides. The result is the
        // upright screen rectangle round a shell that may be turned.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vector2& c : corners) {
            const Vector3 s = camera.WorldToScreenPoint({c.x, c.y, 0});
            x0 = std::min(x0, s.x);
            y0 = std::min(y0, s.y);
            x1 = std::max(x1, s.x);
            y1 = std::max(y1, s.y);
        }
        names.push_back(items[i]->IsStickmanZone() ? std::string("StickmanZone")
                                                    : "EditorItem " + std::to_string(i + 1) + " " + items[i]->Name());
        UiMapWriter::SetMark(names.back(), {x0, y0, x1 - x0, y1 - y0});
    }
    // Marks from the last frame that were not set again are removed. Deleting the first of two
    // items turns "EditorItem 2 Box" into "EditorItem 1 Box", and the old name has to go.
    for (const std::string& old : _marks) {
        if (std::find(names.begin(), names.end(), old) == names.end()) UiMapWriter::ClearMark(old);
    }
    _marks = std::move(names);
}

// A click on the item already selected changes nothing. With no camera object there is no
// workspace zone to check, and the click is accepted.
void LevelEditor::OnLevelItemClicked(LevelItem* item) {
    CameraScrollAndZoom* cam = _cameraScrollAndZoom.Get();
    if (item && item != _levelItem.Get() && (!cam || cam->PointerInZone())) SelectLevelItem(item);
}

// The copy is made from the template of the same name, so only speed, position, rotation and scale
// are carried over from the source.
void LevelEditor::OnCloneItemClicked() {
    LevelItem* source = _levelItem.Get();
    if (!source) return;
    LevelItem* clone = LoadItem(source->Name());
    if (!clone) return;
    const Transform* t = source->GetTransform();
    // Moved by one unit in x and y so that the copy does not lie exactly on its source: one at (4,
    // 2) gives a clone at (5, 3).
    clone->SetItem(source->CurrentSpeed, t->Position() + Vector3{1, 1, 0}, t->EulerAngles(), t->LocalScale());
    SelectLevelItem(clone);
}

void LevelEditor::OnDeleteItemClicked() {
    LevelItem* item = _levelItem.Get();
    if (!item) return;
    for (auto it = _itemHooks.begin(); it != _itemHooks.end(); ++it) {
        if (it->item.Get() == item) {
            item->OnLevelItemClicked.Remove(it->id);
            _itemHooks.erase(it);
            // An item is subscribed once, when it is made, so there is no second hook to find. The
            // loop must end here in any case, because erase makes the iterator invalid.
            break;
        }
    }
    if (SelectedItemPanel* gizmo = _selectedItemPanel.Get()) gizmo->Hide();
    if (LevelEditorItemPropertiesPanel* props = _levelEditorItemPropertiesPanel.Get())
        props->GetGameObject()->SetActive(false);
    std::erase_if(_levelItems, [item](const Ref<LevelItem>& r) { return r.Get() == item; });
    // Gone from the overlap pass at once; its neighbours drop it in their next frame.
    item->GetGameObject()->SetActive(false);
    Object::Destroy(item->GetGameObject());
    _levelItem = nullptr;
}

// Copies the placed items into App::CustomLevel in memory; no file is written. The zone's position
// and the camera are not part of it and are set by OnSaveLevelClicked.
void LevelEditor::FillRecord() {
    const std::shared_ptr<CustomLevel>& level = App::CustomLevel();
    if (!level) return;
    std::vector<PlacedLevelItem> placed;
    placed.reserve(_levelItems.size() + _keptRecords.size());
    for (LevelItem* item : AliveItems()) {
        const Transform* t = item->GetTransform();
        placed.push_back({item->Name(), t->Position(), t->EulerAngles(), t->LocalScale(), item->CurrentSpeed,
                          item->IsKinematic(), item->IsIntersected()});
    }
    // Records without a template come after the live items. They have no object in the scene to
    // test, so they are passed as not intersected.
    for (const LevelItemInfo& info : _keptRecords) {
        placed.push_back({info.Name(), info.Position().ToVector3(), info.Rotation().ToVector3(),
                          info.Scale().ToVector3(), info.Speed(), info.IsKinematic(), false});
    }
    const LevelItem* zone = _stickmanZone.Get();
    level->FillLevelItems(placed, zone && zone->IsIntersected());
}

void LevelEditor::ToggleOptions() {
    LevelEditorOptionsPanel* popUp = _levelEditorOptionsPanel.Get();
    if (popUp && popUp->IsShowing()) {
        popUp->Hide();
    } else if (const std::shared_ptr<CustomLevel>& level = App::CustomLevel()) {
        // The record is brought up to date first, so that the pop-up's name and validity are read
        // after the current items have gone into it.
        FillRecord();
        if (popUp) popUp->Show(level->Name(), level->IsValid);
        Log::Message("Creat map LevelEditor");
    }
    UnselectLevelItem();
}

void LevelEditor::OnSaveLevelClicked() {
    // A copy of the pointer rather than a reference, so the level stays alive when the list gives
    // up its entry below.
    const std::shared_ptr<CustomLevel> level = App::CustomLevel();
    if (!level) return;
    FillRecord();
    if (LevelItem* zone = _stickmanZone.Get())
        level->StickmanZonePosition = CustomVector3(zone->GetTransform()->Position());
    if (CameraScrollAndZoom* cam = _cameraScrollAndZoom.Get()) {
        level->CameraPosition = CustomVector3(cam->GetTransform()->Position());
        if (Camera* camera = cam->Camera()) level->CameraOrtho = camera->orthographicSize;
    }
    auto& levels = App::CustomLevels();
    // Taken out now and added again after a successful save, so this object is not listed twice
    // and ends up last.
    std::erase_if(levels, [&level](const std::shared_ptr<CustomLevel>& l) { return l == level; });

    const std::string previousName = level->Name();
    LevelEditorOptionsPanel* popUp = _levelEditorOptionsPanel.Get();
    // The pop-up's name (a rename's pending name); the record's own while it shows none.
    std::string newName = popUp ? popUp->LevelName() : previousName;
    // An empty name, or one of spaces only, falls back to the name the level had.
    if (newName.find_first_not_of(' ') == std::string::npos) newName = previousName;
    // Asked before the save, because afterwards the file just written could answer for an
    // unchanged name.
    const bool previousStored = CustomLevelsManager::CheckLevelExist(previousName);
    level->Update(newName, GetScreenshot());

    // The new file is written first; the file under the old name goes only once that has
    // worked, so a failed write leaves the level that was stored before.
    if (CustomLevelsManager::SaveLevel(*level)) {
        // Compared in corrected form: if two names come out the same, deleting the level under the
        // old one could remove the file just written.
        const bool renamed = CustomLevelsManager::CorrectName(previousName) != CustomLevelsManager::CorrectName(newName);
        if (previousStored && renamed) {
            UserData& user = App::UserData();
            const int record = user.GetLevelRecord(kCustomPrefix + previousName);
            user.RemoveLevelRecord(kCustomPrefix + previousName);
            // The player's record follows the level to its new key: renaming "Maze" to "Tower"
            // moves it from "CustomMaze" to "CustomTower". A value of 0 or less is not carried
            // over.
            if (record > 0) user.SetAndSaveLevelRecord(kCustomPrefix + newName, record);
            CustomLevelsManager::DeleteLevel(previousName);
        }
        levels.push_back(level);
    } else {
        // The list keeps the level as its file still has it.
        if (previousStored) {
            // Read into a separate object, since `level` already holds the new name and items. A
            // level that was not stored before is left out of the list.
            if (std::optional<CustomLevel> stored = CustomLevelsManager::LoadLevel(previousName))
                levels.push_back(std::make_shared<CustomLevel>(std::move(*stored)));
        }
        if (popUp)
            popUp->ReportSaveFailed();
        else
            MessageBox::Show(Sl::GetValue("NotEnoughMemoryDialog"));
    }
    Log::Message("Save Map Editor");
}

// Calls come in pairs, first false and then true: hiding notes the pop-up's state in
// _optionsWasShowing, and showing reads it back.
void LevelEditor::SetEditorViewShown(bool shown) {
    // The options pop-up comes back only if it was showing.
    if (LevelEditorOptionsPanel* popUp = _levelEditorOptionsPanel.Get()) {
        if (!shown) {
            _optionsWasShowing = popUp->GetGameObject()->ActiveSelf();
            SetShown(popUp->GetGameObject(), false);
        } else {
            SetShown(popUp->GetGameObject(), _optionsWasShowing);
        }
    }
    if (Button* b = _levelEditorOptionsButton.Get()) SetShown(b->GetGameObject(), shown);
    if (LevelEditorItemPanel* palette = _levelEditorItemPanel.Get()) SetShown(palette->GetGameObject(), shown);
    if (Renderer* grid = _grid.Get()) SetShown(grid->GetGameObject(), shown);
}

// Borrows the editor's camera for the picture, then puts back its position and size and the hidden
// parts of the view. Returns empty data if there is no camera or no picture.
std::vector<uint8_t> LevelEditor::GetScreenshot() {
    CameraScrollAndZoom* cam = _cameraScrollAndZoom.Get();
    Camera* camera = cam ? cam->Camera() : nullptr;
    if (!camera) return {};
    LevelItem* zone = _stickmanZone.Get();
    // A valid level's picture shows no zone.
    if (zone) SetShown(zone->GetGameObject(), zone->IsIntersected());
    SetEditorViewShown(false);

    Transform* t = cam->GetTransform();
    const Vector3 keptPosition = t->Position();
    const float keptOrtho = camera->orthographicSize;

    // The smallest rectangle holding the origin and every item's box.
    float left = 0, bottom = 0, right = 0, top = 0;
    for (LevelItem* item : AliveItems()) {
        const zv::Collider* box = item->Collider.Get();
        if (!box) continue;
        const Bounds b = box->GetBounds();
        left = std::min(left, b.Min().x);
        bottom = std::min(bottom, b.Min().y);
        right = std::max(right, b.Max().x);
        top = std::max(top, b.Max().y);
    }
    // One item spanning x 10..14 and y 2..4 gives the rectangle 0..14 by 0..4, so the camera goes
    // to (7, 2) with size 7, half the longer side. An empty level leaves all four at 0 and gets
    // the minimum size at the origin.
    t->SetPosition({(left + right) * 0.5f, (bottom + top) * 0.5f, keptPosition.z});
    camera->orthographicSize =
        std::clamp(std::max(right - left, top - bottom) * 0.5f, kThumbnailMinOrtho, kThumbnailMaxOrtho);
    std::shared_ptr<Texture> picture = ScreenshotAndBlur::GetScreenshot(*camera, kThumbnailWidth, kThumbnailHeight);

    camera->orthographicSize = keptOrtho;
    t->SetPosition(keptPosition);
    if (zone) SetShown(zone->GetGameObject(), true);
    SetEditorViewShown(true);
    return picture ? picture->EncodeToPng() : std::vector<uint8_t>{};
}

}  // namespace zorvane
