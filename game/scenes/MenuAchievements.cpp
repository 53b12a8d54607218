/*
 * Builds the achievements screen: a heading and a raised panel with a scrolling list, one row for
 * each index below ArchivementScreeen::kRows. BuildRow lays out a row and fills in its
 * ArchievementPrefab, taking the texts from the screen's own track table. The rows are then handed
 * to the ArchivementScreeen component in index order, and only after that does LoadTiers run.
 */
#include "game/scenes/MenuAchievements.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/run/ArchievementPrefab.h"
#include "game/run/ArchivementScreeen.h"
#include "game/ui/MenuArt.h"
#include "game/ui/MenuWidgets.h"

namespace zorvane {

using namespace zv;

namespace {

using W = MenuWidgets;
using C = MenuColors;

constexpr float kRowWidth = 1380.0f;
constexpr float kRowHeight = 104.0f;
constexpr float kRowGap = 14.0f;

// Builds one row and returns its component. Title and progress start empty and the gift at "0";
// the sound clip is loaded once by the caller and shared by the rows.
ArchievementPrefab* BuildRow(Transform* list, int index, const std::shared_ptr<AudioClip>& claimClip) {
    const ArchivementScreeen::Track& track = ArchivementScreeen::TrackOf(index);
    Image* face = W::Panel(list, "Achievement" + std::to_string(index), {0, 0}, {kRowWidth, kRowHeight},
                           index % 2 == 0 ? C::PanelLight : C::PanelLight.WithAlpha(0.7f), 24);
    // Rows hang from the top of the list, each 104 + 14 = 118 below the one before: row 0 at 0,
    // row 2 at -236.
    W::Anchor(face->GetRectTransform(), {0.5f, 1}, {0, -static_cast<float>(index) * (kRowHeight + kRowGap)});
    // A drag that starts on a row passes through to the view's catcher, so the list still scrolls.
    face->raycastTarget = false;
    Transform* r = face->GetTransform();
    // From the left: the trophy, the title, the progress, the gift and the claim button.
    W::IconImage(r, "Trophy", MenuIcon::Trophy, {-630, 0}, 64, C::Gold);
    // The title spans -570 to 70 and the progress 70 to 310, so they meet without a gap. Both
    // shrink their text to fit rather than run into each other.
    Text* title = W::Label(r, "Title", "", 36, {-250, 0}, {640, 80}, C::Paper, true, TextAnchor::MiddleLeft);
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 24;
    title->resizeTextMaxSize = 36;
    Text* progress =
        W::Label(r, "Progress", "", 34, {190, 0}, {240, 80}, C::Muted, true, TextAnchor::MiddleRight);
    progress->resizeTextForBestFit = true;
    progress->resizeTextMinSize = 20;
    progress->resizeTextMaxSize = 34;
    UiFactory::CreateImage("Coin", r, Color::White(), {350, 0}, {56, 56}, MenuArt::Icon(MenuIcon::Coin, 56))
        ->raycastTarget = false;
    Text* coin = W::Label(r, "Gift", "0", 36, {450, 0}, {120, 80}, C::Gold, true, TextAnchor::MiddleLeft);
    Button* claim = W::Button(r, "ClaimButton", "CLAIM", {600, 0}, {160, 80}, C::Green, 32);
    // Over the button while the gift cannot be claimed yet; a press goes through to the button,
    // which then does nothing.
    Image* off = W::Panel(claim->GetTransform(), "ClaimOff", {0, 0}, {164, 84}, C::Panel, 22);
    off->raycastTarget = false;
    W::IconImage(off->GetTransform(), "Lock", MenuIcon::Lock, {0, 0}, 44, C::Muted)->raycastTarget = false;

    auto* audio = face->GetGameObject()->AddComponent<AudioSource>();
    // Silent when the screen opens; the source is there for the claim sound.
    audio->playOnAwake = false;
    auto* row = face->GetGameObject()->AddComponent<ArchievementPrefab>();
    row->_archivement = title;
    row->_complete = progress;
    row->_coin = coin;
    row->_buttonGet = claim;
    // The cover is 164 by 84 over a button of 160 by 80, so it hides the green by 2 pixels on each
    // side.
    row->claimOff = off->GetGameObject();
    row->m_audio = audio;
    row->claimClip = claimClip;
    // The two parts of the track's text, before and after.
    row->s1 = track.before;
    row->s2 = track.after;
    return row;
}

}  // namespace

ArchivementScreeen* BuildArchivementScreen(Transform* canvas) {
    RectTransform* rect = UiFactory::CreateRect("ArchivementScreen", canvas);
    rect->Stretch();
    Transform* root = rect->GetTransform();
    Text* heading = W::Label(root, "Title", "ACHIEVEMENTS", 76, {0, 0}, {1100, 110});
    W::Anchor(heading->GetRectTransform(), {0.5f, 1}, {0, -40});
    Image* panel = W::RaisedPanel(root, "Panel", {0, -40}, {1560, 860}, C::Panel, 40);

    // The list scrolls, though the seven rows fit.
    RectTransform* view = UiFactory::CreateRect("View", panel->GetTransform(), {0, 0}, {kRowWidth, 820});
    view->GetGameObject()->AddComponent<RectMask2D>();
    UiFactory::CreateImage("Catcher", view->GetTransform(), Color::Clear())->GetRectTransform()->Stretch();
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    // There is no gap after the last row, so one is taken off: seven rows give 7 * 118 - 14 = 812,
    // within the view's 820.
    const float listHeight = ArchivementScreeen::kRows * (kRowHeight + kRowGap) - kRowGap;
    RectTransform* content =
        UiFactory::CreateRect("Content", view->GetTransform(), {0, 0}, {kRowWidth, listHeight});
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    // Anchor and pivot at the top, so position 0 shows the first row and a longer list grows
    // downwards.
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;

    const auto claimClip = AudioClip::Load("Sounds/Claim");
    // The position in this list is the track index that BuildRow used, so the order must be kept.
    std::vector<Ref<ArchievementPrefab>> rows;
    for (int i = 0; i < ArchivementScreeen::kRows; ++i)
        rows.emplace_back(BuildRow(content->GetTransform(), i, claimClip));

    rect->GetGameObject()->AddComponent<CanvasGroup>();
    auto* screen = rect->GetGameObject()->AddComponent<ArchivementScreeen>();
    screen->_showBack = true;
    screen->_rectListArchive = content;
    screen->listArchivement = rows;
    // Must come after the list is assigned, so that the screen already has its rows.
    screen->LoadTiers();
    // Its own close button, on the panel's top right corner (clear of the coin counter).
    Button* close =
        W::RoundButton(panel->GetTransform(), "CloseButton", MenuIcon::Close, {760, 400}, 100, C::Ink);
    // Set after LoadTiers, since the button is created last.
    screen->_backButton = close;
    return screen;
}

}  // namespace zorvane
