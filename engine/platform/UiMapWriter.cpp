/*
 * Gathers the state of the interface as JSON and replaces the map file with it on every _period-th
 * render. WriteNow brings the layout up to date, walks the elements that UiSystem collects, lists
 * the visible texts and each enabled control once, and adds the marks. The marks and the count of
 * writers belong to the process, not to one writer, so marks outlast the writer that showed them.
 * Neither is locked; use them from one thread.
 */
#include "engine/platform/UiMapWriter.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace zv {

namespace {

// Built on first use, so it is ready whatever order static objects start in.
std::map<std::string, Rect>& Marks() {
    static std::map<std::string, Rect> marks;
    return marks;
}
// A count rather than a flag: when one of two writers goes, Active stays true.
int g_writers = 0;

// Climbs to the root, putting each parent in front: "Play", "Main/Play", "Canvas/Main/Play".
std::string PathOf(const GameObject* go) {
    std::string path = go->Name();
    for (const GameObject* p = go->ParentObject(); p; p = p->ParentObject()) path = p->Name() + "/" + path;
    return path;
}

// Window pixels from the top-left corner, rounded outwards to whole pixels.
nlohmann::json WindowRect(const Rect& r) {
    // Turns the bottom-left origin round: on a screen 720 high, a rectangle from y 100 to 150 has
    // its top at 720 - 150 = 570.
    const float top = static_cast<float>(Screen::Height()) - r.YMax();
    return {std::lround(r.x), std::lround(top), std::lround(r.width), std::lround(r.height)};
}

}  // namespace

// A period below 1 becomes 1, as OnRender divides by it.
UiMapWriter::UiMapWriter(std::string path, int period) : _path(std::move(path)), _period(period < 1 ? 1 : period) {
    ++g_writers;
}

UiMapWriter::~UiMapWriter() { --g_writers; }

bool UiMapWriter::Active() { return g_writers > 0; }

void UiMapWriter::SetMark(const std::string& name, const Rect& screenRect) { Marks()[name] = screenRect; }

void UiMapWriter::ClearMark(const std::string& name) { Marks().erase(name); }

void UiMapWriter::OnRender() {
    // The count is tested before it grows, so the first render writes; with a period of 6, then
    // the seventh.
    if (_frames++ % _period == 0) WriteNow();
}

bool UiMapWriter::WriteNow() {
    nlohmann::json map;
    map["frame"] = Time::FrameCount();
    map["scene"] = Engine::Current().ActiveSceneName();
    map["timeScale"] = Time::TimeScale();
    map["screen"] = {Screen::Width(), Screen::Height()};
    nlohmann::json controls = nlohmann::json::array();
    nlohmann::json texts = nlohmann::json::array();
    if (UiSystem* ui = UiSystem::Find()) {
        ui->UpdateLayout();
        std::vector<const Selectable*> seen;
        for (const UiSystem::Element& e : ui->CollectElements()) {
            const Graphic* g = e.graphic;
            const GameObject* go = g->GetGameObject();
            const RectTransform* rt = g->GetRectTransform();
            if (!rt) continue;
            const Rect r = rt->WorldRect();
            // A fully transparent text is left out, while a transparent control is listed with
            // "visible" false.
            if (const auto* text = dynamic_cast<const Text*>(g); text && !text->GetText().empty() && e.alpha > 0.0f) {
                texts.push_back({{"path", PathOf(go)}, {"text", text->GetText()}, {"rect", WindowRect(r)}});
            }
            // A control's own graphic may be a child of it (a button drawn by its image below).
            const Selectable* s = go->GetComponentInParent<Selectable>();
            if (!s || !s->Enabled()) continue;
            // Several graphics can lead to the same control. The first one met decides its
            // "visible", and its rectangle if the control has none.
            bool known = false;
            for (const Selectable* k : seen) known = known || k == s;
            if (known) continue;
            seen.push_back(s);
            const GameObject* owner = s->GetGameObject();
            const auto* ownerRect = owner->GetComponent<RectTransform>();
            const Rect area = ownerRect ? ownerRect->WorldRect() : r;
            // A hit on any graphic that leads up to this control counts, such as a label on a
            // button.
            const Graphic* top = ui->Raycast(area.Center());
            const bool reachable = top && top->GetGameObject()->GetComponentInParent<Selectable>() == s;
            controls.push_back({{"path", PathOf(owner)},
                                {"rect", WindowRect(area)},
                                {"interactable", s->IsInteractable()},
                                {"reachable", reachable},
                                {"visible", e.alpha > 0.0f}});
        }
    }
    map["controls"] = std::move(controls);
    map["texts"] = std::move(texts);
    nlohmann::json marks = nlohmann::json::object();
    for (const auto& [name, rect] : Marks()) marks[name] = WindowRect(rect);
    map["marks"] = std::move(marks);
    // Replaced by a rename so a reader never sees half a map; it is a throw-away file that
    // changes several times a second, so it is not flushed to disk first.
    const std::string temporary = _path + ".part";
    bool written = false;
    {
        // The inner block closes the file before it is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << map.dump();
        written = static_cast<bool>(out);
    }
    // On failure the previous map stays in place. The warning is given once per writer, not at
    // each attempt.
    if (!written || std::rename(temporary.c_str(), _path.c_str()) != 0) {
        if (!_warned) Log::Warning("The interface map cannot be written to " + _path);
        _warned = true;
        return false;
    }
    return true;
}

}  // namespace zv
