// The custom level list: its screen, its panel and its tiles.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/App.h"
#include "game/data/CustomLevel.h"
#include "game/data/CustomLevelsManager.h"
#include "game/data/Sl.h"
#include "game/data/StoredName.h"
#include "game/data/UserData.h"
#include "game/editor/CustomLevelScrollElement.h"
#include "game/editor/CustomLevelSelectPanel.h"
#include "game/editor/CustomLevelsScreen.h"
#include "game/services/CheckNetwork.h"
#include "game/ui/Loading.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MessageBox.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(CustomLevelScrollElement) {
    t.Field("_content", &CustomLevelScrollElement::_content)
        .Field("_editButton", &CustomLevelScrollElement::_editButton)
        .Field("_deleteButton", &CustomLevelScrollElement::_deleteButton)
        .Field("_invalid", &CustomLevelScrollElement::_invalid)
        .Method("EditAction", &CustomLevelScrollElement::EditAction)
        .Method("DeleteAction", &CustomLevelScrollElement::DeleteAction);
}
ZV_REGISTER(CustomLevelSelectPanel) {
    t.Field("_elementPrefab", &CustomLevelSelectPanel::_elementPrefab)
        .Field("_content", &CustomLevelSelectPanel::_content)
        .Field("_newCustomlevelButton", &CustomLevelSelectPanel::_newCustomlevelButton)
        .Method("Init", &CustomLevelSelectPanel::Init)
        .Method("NewNameDialog", &CustomLevelSelectPanel::NewNameDialog);
}
ZV_REGISTER(CustomLevelsScreen) {
    t.Field("_customeLevelSelectPanel", &CustomLevelsScreen::_customeLevelSelectPanel);
}

namespace {

// Put before a level's name in its record key, so a custom level "Hill" has its best score under
// "CustomHill Record", apart from a built-in "Hill".
const std::string kCustomPrefix = "Custom";



}  // namespace

// ------------------------------------------------------------------ tile

void CustomLevelScrollElement::Awake() {
    ScrollElement::Awake();
    // The handlers hold a checked reference instead of the bare pointer, so a click that arrives
    // after the tile is gone does nothing. The returned hooks are kept because OnDestroy needs
    // them to unsubscribe.
    Ref<CustomLevelScrollElement> self(this);
    if (zv::Button* edit = _editButton.Get()) {
        _editHook = edit->onClick.Add([self] {
            if (self) self->EditAction();
        });
    }
    if (zv::Button* del = _deleteButton.Get()) {
        _deleteHook = del->onClick.Add([self] {
            if (self) self->DeleteAction();
        });
    }
}

void CustomLevelScrollElement::OnDestroy() {
    // The buttons are looked up again since they may have been destroyed before the tile.
    if (zv::Button* edit = _editButton.Get()) edit->onClick.Remove(_editHook);
    if (zv::Button* del = _deleteButton.Get()) del->onClick.Remove(_deleteHook);
    ScrollElement::OnDestroy();
}

void CustomLevelScrollElement::Init(IClickPerformable* owner, std::shared_ptr<CustomLevel> level) {
    Level = std::move(level);
    // Without a level the tile stays unset, and its edit and delete actions return early.
    if (!Level) return;
    std::shared_ptr<Sprite> picture;
    if (const auto& image = Level->Image(); image && !image->empty()) {
        // A picture that cannot be decoded costs only the picture: the tile is still set up, with
        // a null sprite, and the level stays usable.
        if (std::shared_ptr<Texture> texture = Texture::Decode(*image, Level->Name()))
            picture = Sprite::Create(texture, {0.5f, 0.5f}, 100.0f);
        else
            Log::Warning("The picture of custom level " + Level->Name() + " cannot be read");
    }
    ScrollElement::Init(owner, picture, Level->Name(), 0, true, true, true, CurrentReward::None);
    if (GameObject* invalid = _invalid.Get()) invalid->SetActive(!Level->IsValid);
    // An invalid level cannot be chosen for play, but its edit and delete buttons are not disabled
    // here, so the player can still repair or remove it.
    if (zv::Button* button = Button()) button->SetInteractable(Level->IsValid);
}

void CustomLevelScrollElement::Update() {
    // Tiles far outside the visible strip draw nothing.
    GameObject* content = _content.Get();
    zv::RectTransform* rect = RectTransform();
    if (!content || !rect) return;
    const float x = GetTransform()->Position().x;
    const float w = rect->WorldRect().width;
    const float screen = static_cast<float>(Screen::Width());
    // The margin of 0.6 widths is a little over half a tile, so one with a centred pivot is fully
    // off screen before it is hidden. With a width of 200 and a screen of 1000, tiles show for x
    // above -120 up to 1120.
    const bool inside = x > -0.6f * w && x <= screen + 0.6f * w;
    // Switches the content rather than the tile itself, whose Update has to keep running to bring
    // the content back. The comparison skips the call while nothing changes.
    if (content->ActiveSelf() != inside) content->SetActive(inside);
}

void CustomLevelScrollElement::EditAction() {
    if (!CustomLevelSelectPanel::CheckConnection() || !Level) return;
    // The level is handed over through App before the load, because Load is given only the scene's
    // name.
    App::SetCustomLevel(Level);
    Loading::Load("LevelEditor");
}

void CustomLevelScrollElement::DeleteAction() {
    if (!CustomLevelSelectPanel::CheckConnection() || !Level) return;
    Ref<CustomLevelScrollElement> self(this);
    MessageBox::Show(Sl::Format(Sl::GetValue("CustomLevelDeleteDialog"), Level->Name()),
                     MessageBoxConfig().SetCancelButton(true).SetOkAction([self](const std::string&) {
                         // The dialog may outlast the tile, so the tile is looked up again when
                         // the player confirms.
                         CustomLevelScrollElement* tile = self.Get();
                         if (!tile || !tile->Level) return;
                         // An own share of the level keeps it, and the name read below, alive
                         // after the list lets go of it.
                         const std::shared_ptr<CustomLevel> level = tile->Level;
                         std::erase(App::CustomLevels(), level);
                         CustomLevelsManager::DeleteLevel(level->Name());
                         // Without this, a later level given the same name would inherit the old
                         // best score.
                         App::UserData().RemoveLevelRecord(kCustomPrefix + level->Name());
                         Object::Destroy(tile->GetGameObject());
                     }));
}

// ------------------------------------------------------------------ panel

bool CustomLevelSelectPanel::CheckConnection() {
    CheckNetwork* network = CheckNetwork::instance.Get();
    // With no network checker in the scene the player counts as connected, so the editor is not
    // blocked.
    if (network && !network->IsConnected()) {
        network->ActiveInternet(true);
        Log::Message("Check connect internet");
        return false;
    }
    Log::Message("Connected on internet");
    return true;
}

// Fills the list with one tile per custom level, in the sorted order, and closes it with the
// button for a new level. Call it once per panel: it does not clear earlier tiles, and a further
// call would add a second click handler while _newHook remembers only the latest.
void CustomLevelSelectPanel::Init() {
    Transform* content = _content.Get();
    CustomLevelScrollElement* prefab = _elementPrefab.Get();
    zv::Button* newButton = _newCustomlevelButton.Get();
    if (!content || !prefab) {
        Log::Error("The custom level list has no tile template or no content to put tiles in");
        return;
    }
    // The button is taken out of the content while the tiles are added and put back below, which
    // places it after the last tile.
    if (newButton) newButton->GetTransform()->SetParent(GetTransform(), false);
    App::SortCustomLevelsInfos();
    for (const std::shared_ptr<CustomLevel>& level : App::CustomLevels()) {
        GameObject* made = Object::Instantiate(prefab->GetGameObject(), content);
        made->GetTransform()->SetLocalScale(Vector3::One());
        // The copy is switched on explicitly, so the template itself may be kept inactive in the
        // scene.
        made->SetActive(true);
        // The panel passes itself as the owner, so a tile's click comes back through
        // PerformElementClick and on to whoever listens to ElementClick.
        if (auto* tile = made->GetComponent<CustomLevelScrollElement>()) tile->Init(this, level);
    }
    if (newButton) {
        newButton->GetTransform()->SetParent(content, false);
        Ref<CustomLevelSelectPanel> self(this);
        _newHook = newButton->onClick.Add([self] {
            if (self) self->NewNameDialog();
        });
    }
}

void CustomLevelSelectPanel::OnDestroy() {
    if (zv::Button* newButton = _newCustomlevelButton.Get()) newButton->onClick.Remove(_newHook);
}

void CustomLevelSelectPanel::PerformElementClick(ScrollElement* element) {
    if (!ElementClick.Empty()) ElementClick.Invoke(element);
}

void CustomLevelSelectPanel::NewNameDialog() {
    if (!CheckConnection()) return;
    Ref<CustomLevelSelectPanel> self(this);
    // Shared by both error messages: when one closes, the name dialog opens again, whatever button
    // was used. It stops quietly if the panel is gone, and the connection is checked anew each
    // time.
    auto again = [self](bool, const std::string&) {
        if (self) self->NewNameDialog();
    };
    MessageBox::Show(Sl::GetValue("RenameLevelDialog"),
                     MessageBoxConfig().SetCancelButton(true).SetInputField(true).SetOnHideEndAction(
                         [again](bool ok, const std::string& input) {
                             // Cancelling is the way out of the loop of dialog and error message.
                             if (!ok) return;
                             // The corrected form is tested, not the raw input, so a name left
                             // unusable by the correction is refused before the check for an
                             // existing level.
                             if (!StoredName::IsUsable(StoredName::Correct(input))) {
                                 MessageBox::Show(Sl::GetValue("LevelEmptyDialog"),
                                                  MessageBoxConfig().SetOnHideEndAction(again));
                             } else if (!CustomLevelsManager::CheckLevelExist(input)) {
                                 // The new level gets the corrected name and becomes the current
                                 // one before the editor scene loads.
                                 App::SetCustomLevel(
                                     std::make_shared<CustomLevel>(CustomLevelsManager::CorrectName(input)));
                                 Loading::Load("LevelEditor");
                             } else {
                                 MessageBox::Show(Sl::Format(Sl::GetValue("LevelExistsDialog"), input),
                                                  MessageBoxConfig().SetOnHideEndAction(again));
                             }
                         }));
}

// ------------------------------------------------------------------ screen

void CustomLevelsScreen::Start() {
    CustomLevelSelectPanel* panel = _customeLevelSelectPanel.Get();
    if (!panel) return;
    // The tiles are made first; the subscription below covers all of them, since their clicks pass
    // through the panel's single event.
    panel->Init();
    Ref<CustomLevelsScreen> self(this);
    _clickHook = panel->ElementClick.Add([self](ScrollElement* element) {
        if (self) self->LevelSelectPanelOnElementClick(element);
    });
}

void CustomLevelsScreen::OnDestroy() {
    // The panel may be destroyed before the screen, in which case there is nothing left to
    // unsubscribe from.
    if (CustomLevelSelectPanel* panel = _customeLevelSelectPanel.Get()) panel->ElementClick.Remove(_clickHook);
}

void CustomLevelsScreen::LevelSelectPanelOnElementClick(ScrollElement* element) {
    auto* tile = dynamic_cast<CustomLevelScrollElement*>(element);
    // The event carries the base tile type, so the cast filters out anything that is not a custom
    // level. The connection comes last in the test, so its notice appears only for a click that
    // could start a level.
    if (!tile || !tile->Level || !CustomLevelSelectPanel::CheckConnection()) return;
    if (MainMenu* menu = MainMenu::Instance())
        menu->LoadCustomLevel(tile->Level);
    else
        Log::Warning("No menu controller to play " + tile->Level->Name());
}

}  // namespace zorvane
