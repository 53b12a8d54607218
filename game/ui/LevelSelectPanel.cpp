/*
 * Fills the level list with one card per name in App::LevelNames and keeps lock and affordability
 * up to date afterwards. Init takes names and prices by the same index and hands each card this
 * panel as its click receiver. PerformElementClick then passes a clicked card on through
 * ElementClick, where the owning screen decides what to do. Later checks read the name and price
 * back from the cards, so they do not depend on the catalogue order.
 */
#include "game/ui/LevelSelectPanel.h"

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "game/data/App.h"
#include "game/data/UserData.h"
#include "game/ui/ScrollElement.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(LevelSelectPanel) {
    t.Field("_elementPrefab", &LevelSelectPanel::_elementPrefab)
        .Field("_content", &LevelSelectPanel::_content)
        .Field("_comingSoon", &LevelSelectPanel::_comingSoon)
        .Method("Init", &LevelSelectPanel::Init)
        .Method("CheckLevelElement", &LevelSelectPanel::CheckLevelElement);
}

void LevelSelectPanel::Init() {
    const auto& names = App::LevelNames();
    const auto& prices = App::LevelPrices();
    // One slot per level name: a level whose card has no ScrollElement keeps an empty reference,
    // which the loops below skip.
    _elements.assign(names.size(), Ref<ScrollElement>());
    GameObject* prefab = _elementPrefab.Get();
    Transform* content = _content.Get();
    if (!prefab || !content) {
        Log::Error("The level list has no card template or no content to put cards in");
        return;
    }
    // The closing card leaves the content before the cards are made and is put back after the
    // loop, so it joins the content after them. The early return above leaves it where it was.
    if (GameObject* soon = _comingSoon.Get()) soon->GetTransform()->SetParent(GetTransform(), false);
    UserData& user = App::UserData();
    for (size_t i = 0; i < names.size(); ++i) {
        GameObject* card = Object::Instantiate(prefab, content);
        card->SetActive(true);
        auto* element = card->GetComponent<ScrollElement>();
        if (!element) continue;
        _elements[i] = element;
        scrollElementsList.emplace_back(element);
        // A level beyond the end of the price list costs 0.
        const int price = i < prices.size() ? prices[i] : 0;
        const bool owned = user.GetItemBuyStatus(names[i]);
        const std::string iconPath = "LevelIconsNew/" + names[i];
        // The file is looked for first, so a level without an icon passes a null sprite to Init
        // instead of attempting the load.
        auto icon = Resources::FindFile(iconPath, {".png", ".json"}) ? Sprite::Load(iconPath) : nullptr;
        element->Init(this, icon, names[i], price, owned, user.Coins().Value() >= price, true,
                      CurrentReward::Level);
        element->CheckElement(user.GetItemBuyStatus(names[i]), user.Coins().Value() >= price);
    }
    if (GameObject* soon = _comingSoon.Get()) soon->GetTransform()->SetParent(content, false);
    Log::Message("Scroll Element List Count " + FormatInt(static_cast<long long>(scrollElementsList.size())));
}

void LevelSelectPanel::CheckLevelElement() {
    UserData& user = App::UserData();
    for (const Ref<ScrollElement>& e : _elements) {
        ScrollElement* element = e.Get();
        if (!element) continue;
        element->CheckElement(user.GetItemBuyStatus(element->Name()),
                              user.Coins().Value() >= element->Price());
    }
}

void LevelSelectPanel::UpdateElements() {
    const int balance = App::UserData().Coins().Value();
    for (const Ref<ScrollElement>& e : _elements) {
        if (ScrollElement* element = e.Get()) element->SetIsEnoughMoney(balance >= element->Price());
    }
}

void LevelSelectPanel::PerformElementClick(ScrollElement* element) {
    if (!ElementClick.Empty()) ElementClick.Invoke(element);
}

}  // namespace zorvane
