/*
 * Keeps the game's shared state in one static State, which the accessors reach through Built so
 * that the first call, whichever it is, builds everything. Build creates the progress store, then
 * reads the four catalogues from the template files, because loading a catalogue marks free items
 * as owned in that store. The goals and the tween settings follow. The scene selections start
 * empty and are simply stored and handed back by their accessors.
 */
#include "game/data/App.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/data/BaseShopElement.h"
#include "game/data/Goal.h"
#include "game/data/GoalLadder.h"
#include "game/data/StoredEntry.h"
#include "game/data/TemplatePeek.h"
#include "game/data/UserData.h"

namespace zorvane {

namespace {

// Two parallel lists: names[i] costs prices[i]. LoadCatalogue fills both in one pass after
// sorting, so they must not be sorted or edited separately.
struct Catalogue {
    std::vector<std::string> names;
    std::vector<int> prices;
};

// The member initialisers describe the unbuilt state. ResetForTests assigns a fresh State, so a
// field added here is reset along with the rest.
struct State {
    bool built = false;
    std::unique_ptr<zorvane::UserData> userData;
    Catalogue levels, props, vehicles, dolls;
    std::vector<Goal> goals;
    std::string currentLevelName;
    std::shared_ptr<Replay> replay;
    std::shared_ptr<DismountData> replayData;
    bool replayFromMenu = false;
    App::ReplayIndex replaysData;
    std::shared_ptr<CustomLevel> customLevel;
    App::CustomLevelList customLevels;
    App::ColorTable backGroundColors{};
    App::ColorTable groundColors{};
};

State& S() {
    static State s;
    return s;
}

// The price of a template's shop element; the default when the template sets none, and
// (with a log line) when it sets something that is not a whole number.
int PriceOf(const zv::Json& component, const std::string& where) {
    auto it = component.find("_price");
    if (it == component.end()) return BaseShopElement::kDefaultPrice;
    if (it->is_number_integer()) {
        // Read as 64 bits so that a price too large for int is noticed instead of cut down:
        // 3000000000 fails the range check and falls through to the warning and the default. A
        // price written as 5.0 is not an integer to the parser and ends there as well.
        const long long v = it->get<long long>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    }
    zv::Log::Warning("Template " + where + " has a price that is not a whole number; it costs " +
                     std::to_string(BaseShopElement::kDefaultPrice));
    return BaseShopElement::kDefaultPrice;
}

// The first root component whose type is `type` or derives from it.
const zv::Json* RootComponentOf(const zv::Json& components, const zv::TypeInfo& type) {
    for (const zv::Json& c : components) {
        // The key is checked before it is read, since the [] of a const object needs a key that
        // exists. Entries without a textual type are passed over.
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
        const zv::TypeInfo* t = zv::TypeInfo::Find(c["type"].get<std::string>());
        // The result points into `components`, so it is usable only while the caller keeps that
        // document.
        if (t && t->IsA(type)) return &c;
    }
    return nullptr;
}

// Every template of the folder whose root carries the kind's component, in ascending
// price. A template whose root has only the plain shop element (a catalogue entry whose
// body is not built yet) is listed too, with a log line once the kind's component exists.
// Only the roots' components are read; the templates are loaded when something is made
// of them. Items priced below 1 are marked owned; the caller flushes once afterwards.
Catalogue LoadCatalogue(std::string_view folder, const char* kindName, zorvane::UserData& user) {
    // Null when no type of that name is registered. Templates are then listed by their plain shop
    // element, without the warning about the missing kind.
    const zv::TypeInfo* kind = zv::TypeInfo::Find(kindName);
    struct Item {
        std::string name;
        int price;
    };
    std::vector<Item> items;
    for (const std::string& path : zv::Resources::List(folder, {".json"})) {
        const auto file = zv::Resources::FindFile(path, {".json"});
        const auto components = file ? TemplatePeek::RootComponents(*file) : std::nullopt;
        // A broken template costs only its own entry; the rest of the folder is still read.
        if (!components) {
            zv::Log::Error("Template is not a valid object tree: " + path +
                           "; it is left out of the catalogue");
            continue;
        }
        const zv::Json* shop = kind ? RootComponentOf(*components, *kind) : nullptr;
        if (!shop) {
            // Derived types match here too, so a component of another kind that derives from the
            // shop element also gets its template listed.
            shop = RootComponentOf(*components, BaseShopElement::StaticType());
            if (shop && kind) {
                zv::Log::Warning("Template " + path + " has a shop element but no " + kind->Name() +
                                 " at its root; listed by its price all the same");
            }
        }
        if (!shop) {
            zv::Log::Warning("Template " + path + " carries no " + std::string(kindName) +
                             " at its root; it is left out of the catalogue");
            continue;
        }
        // The item's name is the part after the last slash: "PropsNew1/Barrel" becomes "Barrel".
        // Ownership is stored under this short name, so renaming a template file loses the
        // ownership recorded for it.
        const size_t slash = path.find_last_of('/');
        // The price is taken out now because `shop` points into `components`, which ends with this
        // pass of the loop.
        items.push_back({slash == std::string::npos ? path : path.substr(slash + 1), PriceOf(*shop, path)});
    }
    // Stable, so that equal prices keep the resources' fixed folder order.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.price < b.price; });
    Catalogue c;
    for (Item& item : items) {
        // Must come before the name is moved into the catalogue on the next line. Prices of 0 and
        // below both count as free.
        if (item.price < 1) user.SetItemBuyStatus(item.name, true);
        c.names.push_back(std::move(item.name));
        c.prices.push_back(item.price);
    }
    return c;
}

// The parameter is a reference to a 9 by 3 array, so a table of another size does not compile.
// Every colour is opaque.
App::ColorTable MakeTable(const int (&rgb)[9][3]) {
    App::ColorTable t{};
    for (size_t i = 0; i < 9; ++i) t[i] = zv::Color::FromBytes(rgb[i][0], rgb[i][1], rgb[i][2], 255);
    return t;
}

void Build(State& s) {
    static const int kBackGround[9][3] = {{200, 200, 200}, {175, 200, 200}, {150, 175, 200},
                                          {175, 175, 200}, {200, 175, 200}, {200, 175, 175},
                                          {200, 175, 150}, {200, 200, 175}, {175, 200, 175}};
    // Each ground colour is the background colour of the same index with 100 taken from every
    // channel: {150, 175, 200} becomes {50, 75, 100}. Keep the two tables in step when changing
    // either.
    static const int kGround[9][3] = {{100, 100, 100}, {75, 100, 100}, {50, 75, 100},
                                      {75, 75, 100},   {100, 75, 100}, {100, 75, 75},
                                      {100, 75, 50},   {100, 100, 75}, {75, 100, 75}};
    s.backGroundColors = MakeTable(kBackGround);
    s.groundColors = MakeTable(kGround);

    // Created before the catalogues, which write ownership marks into it.
    s.userData = std::make_unique<zorvane::UserData>();
    s.replaysData.Clear();
    s.customLevels.clear();

    s.levels = LoadCatalogue("LevelsNew/", "Level", *s.userData);
    s.props = LoadCatalogue("PropsNew1/", "Prop", *s.userData);
    s.vehicles = LoadCatalogue("VehiclesNew/", "Vehicle", *s.userData);
    s.dolls = LoadCatalogue("DollsNew/", "Doll", *s.userData);
    // One flush for the ownership marks of every free item and whatever else is pending.
    StoredEntry::Flush();

    s.goals = GoalLadder::Generate();

    // A new tween of a property that a running tween drives replaces it; the tween log tells all.
    zv::Tweens::SetReplaceSameProperty(true);
    zv::Tweens::SetLogLevel(zv::TweenLogLevel::Info);
}

// The way into the state for the functions below; S() alone may give a state that is not built.
State& Built() {
    State& s = S();
    if (!s.built) {
        // Set before Build runs, so that an accessor called from inside it gets the partly built
        // state instead of starting a second build.
        s.built = true;
        Build(s);
    }
    return s;
}

// Counts the items the player could buy one at a time; the balance is not reduced from one to the
// next. With 100 coins and unowned items at 50, 100 and 150 the result is 2. Free items were
// marked owned when the catalogue was loaded, so they do not count unless that mark is taken back.
int AvailableCount(const Catalogue& c) {
    zorvane::UserData& user = *Built().userData;
    const int coins = user.Coins().Value();
    int n = 0;
    for (size_t i = 0; i < c.names.size(); ++i) {
        if (!user.GetItemBuyStatus(c.names[i]) && c.prices[i] <= coins) ++n;
    }
    return n;
}

}  // namespace

void App::Init() {
    Built();
}

UserData& App::UserData() {
    return *Built().userData;
}

const std::vector<std::string>& App::LevelNames() {
    return Built().levels.names;
}
const std::vector<int>& App::LevelPrices() {
    return Built().levels.prices;
}
const std::vector<std::string>& App::PropNames() {
    return Built().props.names;
}
const std::vector<int>& App::PropPrices() {
    return Built().props.prices;
}
const std::vector<std::string>& App::VehicleNames() {
    return Built().vehicles.names;
}
const std::vector<int>& App::VehiclePrices() {
    return Built().vehicles.prices;
}
const std::vector<std::string>& App::DollNames() {
    return Built().dolls.names;
}
const std::vector<int>& App::DollPrices() {
    return Built().dolls.prices;
}

const std::vector<Goal>& App::Goals() {
    return Built().goals;
}

const std::string& App::CurrentLevelName() {
    return Built().currentLevelName;
}
void App::SetCurrentLevelName(std::string name) {
    Built().currentLevelName = std::move(name);
}

const std::shared_ptr<Replay>& App::Replay() {
    return Built().replay;
}
// The replay, its record and the menu flag are set separately, and none of the setters touches the
// others. A caller that changes one has to keep the rest in agreement.
void App::SetReplay(std::shared_ptr<zorvane::Replay> replay) {
    Built().replay = std::move(replay);
}
const std::shared_ptr<DismountData>& App::ReplayData() {
    return Built().replayData;
}
void App::SetReplayData(std::shared_ptr<DismountData> data) {
    Built().replayData = std::move(data);
}
bool App::ReplayFromMenu() {
    return Built().replayFromMenu;
}
void App::SetReplayFromMenu(bool fromMenu) {
    Built().replayFromMenu = fromMenu;
}

// Gives the index itself, not a copy, so callers can change it in place.
App::ReplayIndex& App::ReplaysData() {
    return Built().replaysData;
}

// The index is not sorted here; a caller that needs the records by time runs SortReplaysData
// afterwards.
void App::AddReplayData(const std::string& name, std::shared_ptr<DismountData> data, bool /*withSort*/) {
    if (!Built().replaysData.TryAdd(name, std::move(data))) {
        throw std::invalid_argument("A replay named '" + name + "' is already in the replay index");
    }
}

const std::shared_ptr<CustomLevel>& App::CustomLevel() {
    return Built().customLevel;
}
void App::SetCustomLevel(std::shared_ptr<zorvane::CustomLevel> level) {
    Built().customLevel = std::move(level);
}
App::CustomLevelList& App::CustomLevels() {
    return Built().customLevels;
}

const App::ColorTable& App::BackGroundColors() {
    return Built().backGroundColors;
}
const App::ColorTable& App::GroundColors() {
    return Built().groundColors;
}

int App::GetAvailableLevelsCount() {
    return AvailableCount(Built().levels);
}
int App::GetAvailableVehiclesCount() {
    return AvailableCount(Built().vehicles);
}
int App::GetAvailablePropsCount() {
    return AvailableCount(Built().props);
}
int App::GetAvailableDollsCount() {
    return AvailableCount(Built().dolls);
}

// Parents are not asked: an object that is active itself but sits under an inactive parent gives
// false.
bool App::IsNullOrDisabled(const zv::Component* component) {
    return !component || !component->GetGameObject() || !component->GetGameObject()->ActiveSelf();
}

// Destroys the old progress store and catalogues, so references taken from the accessors before
// this call must not be used after it. The tween settings stay as they are until the next build
// sets them again, and the fade time source of the slides is kept.
void App::ResetForTests() {
    S() = State();
}

}  // namespace zorvane
