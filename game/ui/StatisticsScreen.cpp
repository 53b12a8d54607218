/*
 * Start clones the inactive template row once per statistic, under the template's own parent. A
 * clone's own Text takes the label looked up by key, and the Text on its first child takes the
 * stored number. There is no refresh, so values that change later stay as they were at the start.
 */
#include "game/ui/StatisticsScreen.h"

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/Sl.h"
#include "game/data/StatisticsName.h"
#include "game/data/UserData.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(StatisticsScreen) {
    t.Field("_statItem", &StatisticsScreen::_statItem);
}

void StatisticsScreen::Start() {
    GameObject* row = _statItem.Get();
    if (!row) return;
    Transform* parent = row->GetTransform()->Parent();
    for (const StatisticsName stat : AllStatistics()) {
        GameObject* copy = Object::Instantiate(row, parent);
        copy->SetActive(true);
        if (auto* name = copy->GetComponent<Text>())
            name->SetText(Sl::GetValue(std::string(StatisticsNameText(stat))));
        // The child count is tested first, so a template without a value label still yields a
        // named row.
        if (copy->GetTransform()->ChildCount() > 0) {
            if (auto* value = copy->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Text>())
                value->SetText(FormatInt(UserData::GetStatistics(stat)));
        }
    }
}

}  // namespace zorvane
