#pragma once
// A scene component that shows the text of a key and follows language changes. When it is
// created it fills itself from the current language if it is enabled and set to; it is
// registered with the text table for as long as it exists, so a language change reaches it
// whether or not it is enabled.
#include <string>

#include "engine/core/Component.h"

namespace zorvane {

class SlItem : public zv::Component {
    ZV_COMPONENT(SlItem, zv::Component)
  public:
    const std::string& LocalizationKey() const { return _key; }
    // Shows the text of `key` in the language `languageId`.
    virtual void SetValue(const std::string& languageId, const std::string& key) = 0;

    void Awake() override;
    void OnDestroy() override;

    std::string _key;
    bool _autoSetKeyValue = false;
};

}  // namespace zorvane
