#pragma once
// A utility component reachable from anywhere through Help::instance while its scene lives:
// the first Help of a scene registers itself, later copies remove their own object. It
// carries the opponent-name generator of the online match and a few small helpers.
#include <ctime>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/storage/AtomicFile.h"

namespace zorvane {

struct NameWords;

class Help : public zv::Component {
    ZV_COMPONENT(Help, zv::Component)
  public:
    static inline zv::Ref<Help> instance;

    void Awake() override;

    // A generated opponent name, in the current language: kinds 1 to 4 a given name and a
    // surname, 5 and 6 an invented given name and surname, 7 one invented word; below 1 and
    // above 7 fixed texts. Two chances in nine give the whole name, else one of its words.
    std::string GiveAName(int kind) const;
    // The same from the given word lists.
    static std::string GiveAName(int kind, const NameWords& words);

    // True (and now stored under `dataName` as "MM/dd/yyyy HH:mm:ss") when there is no stored
    // date or at least a whole day lies between its day and now; false otherwise. A stored
    // text that is not such a date counts as none.
    static bool IsNextDay(const std::string& dataName);
    static bool IsNextDay(const std::string& dataName, std::time_t now);
    // "MonkeyGuy" -> "Monkey Guy": a blank before every upper-case letter after the first character.
    static std::string AddSpaceBetweenWord(const std::string& text);
    // True with a chance of `change` in 100.
    static bool IsRandomWithChange(int change);
    // Counts from start to end over about `duration` seconds, calling back every frame with
    // the new value.
    zv::Sequence CountToTarget(std::function<void(int)> callback, int start, int end, float duration);
    // Asks for the page at `connectionCheckUrl` without blocking the game and calls back with
    // true when a successful answer came, false on any failure (the HTTP client's time-outs
    // bound the wait). Run it on a Help: it ends with that object.
    zv::Sequence CheckInternetConnection(std::function<void(bool)> callback);

    // Set on the scene object: the well-known public page CheckInternetConnection asks for.
    std::string connectionCheckUrl = "https://example.com/";

    // The object stored as JSON in the file; a missing file is first written with a default
    // object. A file that cannot be read as one is logged and gives the default object.
    template <class T>
    static T ReadJsonFile(const std::string& path);
    template <class T>
    static void SaveJson(const T& object, const std::string& path);

    void OnDestroy() override;
};

template <class T>
T Help::ReadJsonFile(const std::string& path) {
    if (!zv::AtomicFile::Exists(path)) SaveJson(T{}, path);
    const auto text = zv::AtomicFile::Read(path);
    if (!text) {
        zv::Log::Error("Cannot read " + path);
        return T{};
    }
    try {
        return nlohmann::json::parse(*text).template get<T>();
    } catch (const std::exception& e) {
        zv::Log::Error("File " + path + " does not hold the expected data: " + e.what());
        return T{};
    }
}

template <class T>
void Help::SaveJson(const T& object, const std::string& path) {
    zv::AtomicFile::Write(path, nlohmann::json(object).dump());
}

}  // namespace zorvane
