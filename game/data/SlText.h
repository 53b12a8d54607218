#pragma once
// A label that shows the text of its key: the text label on the same scene object.
#include "game/data/SlItem.h"

namespace zorvane {

class SlText : public SlItem {
    ZV_COMPONENT(SlText, SlItem)
  public:
    void SetValue(const std::string& languageId, const std::string& key) override;
};

}  // namespace zorvane
