/*
 * Turns one achievement's JSON resource into a list of tiers the caller can use by index. A
 * resource that is absent, does not parse or is not a list ends the load early with an error and
 * an empty result. A bad entry costs only itself, and all of them are counted into a single
 * warning.
 */
#include "game/run/ArchivementTier.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace zorvane {

std::vector<ArchivementTier> LoadArchivementTiers(const std::string& tierClass,
                                                  const std::string& targetField) {
    const std::string path = "Archivements/" + tierClass;
    std::vector<ArchivementTier> tiers;
    const auto text = zv::Resources::ReadText(path, {".json"});
    if (!text) {
        zv::Log::Error("The achievement tiers " + path + " are missing");
        return tiers;
    }
    zv::Json list;
    try {
        list = zv::Json::parse(*text);
    } catch (const std::exception& e) {
        zv::Log::Error("The achievement tiers " + path + " cannot be read: " + e.what());
        return tiers;
    }
    if (!list.is_array()) {
        zv::Log::Error("The achievement tiers " + path + " are not a list");
        return tiers;
    }
    int skipped = 0;
    for (const zv::Json& entry : list) {
        // find needs an object, so any other entry gets end() here, and the is_object test below
        // comes before either iterator is dereferenced.
        const auto target = entry.is_object() ? entry.find(targetField) : entry.end();
        const auto gift = entry.is_object() ? entry.find("coinGift") : entry.end();
        if (!entry.is_object() || target == entry.end() || gift == entry.end() ||
            !target->is_number_integer() || !gift->is_number_integer() || target->get<long long>() <= 0 ||
            target->get<long long>() > INT32_MAX || gift->get<long long>() < 0 ||
            gift->get<long long>() > INT32_MAX) {
            ++skipped;
            continue;
        }
        // Left-out entries leave no gap: of targets 10, 0 and 50, the 50 ends up at index 1.
        tiers.push_back(
            {static_cast<int>(target->get<long long>()), static_cast<int>(gift->get<long long>())});
    }
    if (skipped > 0)
        zv::Log::Warning("The achievement tiers " + path + ": " + std::to_string(skipped) +
                         " entries left out");
    return tiers;
}

}  // namespace zorvane
