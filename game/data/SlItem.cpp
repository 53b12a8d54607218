/*
 * Awake fills the text through the concrete class's SetValue before registering; OnDestroy must
 * unregister, since the table receives a raw pointer.
 */
#include "game/data/SlItem.h"

#include "game/data/Sl.h"

namespace zorvane {

ZV_REGISTER(SlItem) {
    t.Field("_key", &SlItem::_key).Field("_autoSetKeyValue", &SlItem::_autoSetKeyValue);
}

void SlItem::Awake() {
    if (Enabled() && _autoSetKeyValue) SetValue(Sl::CurrentLanguage().Id(), _key);
    Sl::AddItem(this);
}

void SlItem::OnDestroy() {
    Sl::RemoveItem(this);
}

}  // namespace zorvane
