/*
 * Pushes each new count through one setter, which stores it, rewrites the label if one is set and
 * then switches the component's own object on or off.
 */
#include "game/run/Indicator.h"

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/Text.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Indicator) {
    t.Field("_text", &Indicator::_text).Property("Value", &Indicator::Value, &Indicator::SetValue);
}

void Indicator::SetValue(int value) {
    _value = value;
    if (Text* label = _text.Get()) label->SetText(FormatInt(value));
    GetGameObject()->SetActive(value > 0);
}

}  // namespace zorvane
