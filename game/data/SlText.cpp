/*
 * Looks the label up on each call rather than keeping a pointer, so a missing one costs only a
 * warning and the next language change tries again.
 */
#include "game/data/SlText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/data/Sl.h"

namespace zorvane {

ZV_REGISTER(SlText) {}

void SlText::SetValue(const std::string& languageId, const std::string& key) {
    auto* label = GetComponent<zv::Text>();
    if (!label) {
        zv::Log::Warning("Text key '" + key + "' on " + GetGameObject()->Name() + " has no label to show it");
        return;
    }
    label->SetText(Sl::GetValue(languageId, key));
}

}  // namespace zorvane
