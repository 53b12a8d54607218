#pragma once
// A stepper over an integer range: previous and next buttons, an optional text per value,
// a label colour along the range and an optional row of toggles, each named by the value it
// picks. `ValueChanged` reports every set, also of an unchanged value.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace zv {
class Button;
class Text;
class Toggle;
}  // namespace zv

namespace zorvane {

class ListField : public zv::Component {
    ZV_COMPONENT(ListField, zv::Component)
  public:
    // Set on the scene object.
    zv::Ref<zv::Button> _prevButton;
    zv::Ref<zv::Button> _nextButton;
    zv::Ref<zv::Text> _valueText;
    std::vector<zv::Ref<zv::Toggle>> toggles;

    zv::Event<int> ValueChanged;
    // Turns the text chosen for a value into the text shown.
    std::function<std::string(const std::string&)> TextValueProcessor;

    int Value() const { return _value; }
    void SetValue(int value);
    void Next();
    void Prev();

    int MinValue() const { return _minValue; }
    void SetMinValue(int value);
    int MaxValue() const { return _maxValue; }
    void SetMaxValue(int value);
    bool IsLoop() const { return _loop; }
    void SetIsLoop(bool loop) { _loop = loop; }
    const std::vector<std::string>& TextValues() const { return _textValues; }
    void SetTextValues(std::vector<std::string> values) { _textValues = std::move(values); }
    bool IsUseColors() const { return _useColors; }
    void SetIsUseColors(bool use) { _useColors = use; }
    zv::Color MinColor() const { return _minColor; }
    void SetMinColor(zv::Color c) { _minColor = c; }
    zv::Color MaxColor() const { return _maxColor; }
    void SetMaxColor(zv::Color c) { _maxColor = c; }
    // The text chosen for the current value, before the processor.
    const std::string& TextValue() const { return _textValue; }

    void Awake() override;
    void OnDestroy() override;

  private:
    void Init();
    void HookToggle(zv::Toggle* toggle);

    int _minValue = 1;
    int _maxValue = 10;
    bool _loop = false;
    std::vector<std::string> _textValues;
    bool _useColors = false;
    zv::Color _minColor{1, 1, 1, 1};
    zv::Color _maxColor{1, 1, 1, 1};
    zv::Color _color{1, 1, 1, 1};
    bool _isInited = false;
    int _value = 0;
    std::string _textValue;
    int _prevHook = 0, _nextHook = 0;
    std::vector<std::pair<zv::Ref<zv::Toggle>, int>> _toggleHooks;
};

}  // namespace zorvane
