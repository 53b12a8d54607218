/*
 * Finds files under one resources folder by a path that ignores case, slash style and extension,
 * and keeps parsed JSON templates for reuse. The folder is scanned once, on the first lookup, into
 * an index from lower-case stem to the files sharing it; searches then go through that index.
 * Index, templates and remembered failures live in one shared state behind a mutex and are dropped
 * together when the root is set. Templates are copied for each instance, and templates nested in
 * others are resolved through the same cache.
 */
#include "engine/resources/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/TypeInfo.h"

namespace fs = std::filesystem;

namespace zv {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values, which a plain char above 127 may be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "/Units/Tank/" becomes "units/tank", and backslashes count as slashes.
std::string Normalise(std::string_view path) {
    std::string p = Lower(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    while (!p.empty() && p.back() == '/') p.pop_back();
    return p;
}

struct Entry {
    std::string relative;  // as on disk, with extension
    // As long as the extension on disk, so cutting its length off relative leaves the stem.
    std::string extension; // lower case, with the dot
};

struct State {
    // EnsureIndex and Lookup do not lock; their callers must already hold this.
    std::recursive_mutex mutex;
    std::string root;
    bool indexed = false;
    // lower-case path without extension -> files with that stem
    std::map<std::string, std::vector<Entry>> files;
    std::map<std::string, std::unique_ptr<Template>> templates;
    std::map<std::string, bool> failed;
};

State& S() {
    static State s;
    return s;
}

// The environment variable wins, then the nearest folder at or above the executable that holds
// resources/RESOURCES.md, then "resources" relative to the working directory.
std::string FindDefaultRoot() {
    if (const char* env = std::getenv("ZV_RESOURCES"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_regular_file(dir / "resources" / "RESOURCES.md", ec)) return (dir / "resources").string();
            // The parent of the root directory is itself, so the walk would not end without this.
            if (dir == dir.root_path()) break;
        }
    }
    return "resources";
}

void EnsureIndex() {
    State& s = S();
    if (s.indexed) return;
    // Set before the scan, so a missing folder is reported once and not searched again until
    // SetRoot.
    s.indexed = true;
    if (s.root.empty()) s.root = FindDefaultRoot();
    std::error_code ec;
    fs::recursive_directory_iterator it(s.root, fs::directory_options::skip_permission_denied, ec), end;
    if (ec) {
        Log::Error("Resources folder not found: " + s.root);
        return;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec)) continue;
        const std::string rel = fs::relative(it->path(), s.root, ec).generic_string();
        const std::string ext = Lower(it->path().extension().string());
        // "Sprites/Wheel.PNG" gives the stem "Sprites/Wheel", filed under "sprites/wheel".
        const std::string stem = rel.substr(0, rel.size() - ext.size());
        s.files[Normalise(stem)].push_back({rel, ext});
    }
}

std::optional<Entry> Lookup(std::string_view path, const std::vector<std::string>& extensions) {
    EnsureIndex();
    State& s = S();
    std::string key = Normalise(path);
    // A path given with its extension.
    const size_t dot = key.find_last_of('.');
    const size_t slash = key.find_last_of('/');
    // A dot in a folder name is no extension. If the part after the dot matches no file, the whole
    // key is tried below: "crate.v2" then finds crate.v2.json. An extension written in the path
    // takes precedence over the list.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        const std::string ext = key.substr(dot);
        auto it = s.files.find(key.substr(0, dot));
        if (it != s.files.end()) {
            for (const Entry& e : it->second) {
                if (e.extension == ext) return e;
            }
        }
    }
    auto it = s.files.find(key);
    if (it == s.files.end()) return std::nullopt;
    // Without a list the first file the directory scan met is taken, and that order is
    // unspecified.
    if (extensions.empty()) return it->second.front();
    // The order of the list is the order of preference.
    for (const std::string& want : extensions) {
        for (const Entry& e : it->second) {
            if (e.extension == Lower(want)) return e;
        }
    }
    return std::nullopt;
}

std::string BaseName(const std::string& relativeStem) {
    const size_t slash = relativeStem.find_last_of('/');
    return slash == std::string::npos ? relativeStem : relativeStem.substr(slash + 1);
}

}  // namespace

const std::string& Resources::Root() {
    std::lock_guard lock(S().mutex);
    if (S().root.empty()) S().root = FindDefaultRoot();
    return S().root;
}

// Destroys the cached templates, so pointers obtained from Load earlier must not be used
// afterwards. An empty root makes the next use search for the default again.
void Resources::SetRoot(const std::string& root) {
    std::lock_guard lock(S().mutex);
    S().root = root;
    S().indexed = false;
    S().files.clear();
    S().templates.clear();
    S().failed.clear();
}

// Setting the same root again empties the caches, so changed files are seen on the next lookup.
void Resources::Refresh() { SetRoot(Root()); }

std::optional<std::string> Resources::FindFile(std::string_view path, const std::vector<std::string>& extensions) {
    std::lock_guard lock(S().mutex);
    auto e = Lookup(path, extensions);
    if (!e) return std::nullopt;
    return S().root + "/" + e->relative;
}

std::optional<std::string> Resources::ReadText(std::string_view path, const std::vector<std::string>& extensions) {
    auto file = FindFile(path, extensions);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> Resources::List(std::string_view folder, const std::vector<std::string>& extensions) {
    std::lock_guard lock(S().mutex);
    EnsureIndex();
    const std::string prefix = Normalise(folder) + "/";
    std::vector<std::pair<std::string, std::string>> found;  // lower key, path as on disk without extension
    for (const auto& [key, entries] : S().files) {
        if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) continue;
        if (key.find('/', prefix.size()) != std::string::npos) continue;  // deeper folders
        for (const Entry& e : entries) {
            const bool wanted = extensions.empty() || std::any_of(extensions.begin(), extensions.end(),
                                                                   [&](const std::string& x) { return Lower(x) == e.extension; });
            if (wanted) {
                found.emplace_back(key, e.relative.substr(0, e.relative.size() - e.extension.size()));
                // One result per stem, even if both wheel.png and wheel.json are wanted.
                break;
            }
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

const Template* Resources::Load(std::string_view path) {
    std::lock_guard lock(S().mutex);
    State& s = S();
    const std::string key = Normalise(path);
    if (auto it = s.templates.find(key); it != s.templates.end()) return it->second.get();
    if (s.failed.count(key)) return nullptr;
    auto entry = Lookup(path, {".json"});
    if (!entry) {
        Log::Error("Template not found: " + std::string(path));
        s.failed[key] = true;
        return nullptr;
    }
    std::ifstream in(s.root + "/" + entry->relative, std::ios::binary);
    // With exceptions turned off, broken JSON comes back as a discarded value, tested next.
    Json tree = Json::parse(in, nullptr, false);
    if (tree.is_discarded() || !tree.is_object()) {
        Log::Error("Template is not a valid object tree: " + entry->relative);
        s.failed[key] = true;
        return nullptr;
    }
    const std::string stem = entry->relative.substr(0, entry->relative.size() - entry->extension.size());
    auto tpl = std::make_unique<Template>(stem, BaseName(stem), std::move(tree));
    const Template* raw = tpl.get();
    // Stored under the requested key, so "wheel" and "wheel.json" are cached separately. The cache
    // owns the template; callers borrow the pointer.
    s.templates[key] = std::move(tpl);
    return raw;
}

std::vector<const Template*> Resources::LoadAll(std::string_view folder) {
    std::vector<const Template*> out;
    for (const std::string& path : List(folder, {".json"})) {
        if (const Template* t = Load(path)) out.push_back(t);
    }
    return out;
}

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
    const Template* t = Load(path);
    return t ? t->Instantiate(parent) : nullptr;
}

// Returns the first match in array order, skipping malformed entries and unknown types. The result
// points into this template's tree and lives as long as it does.
const Json* Template::RootComponent(const TypeInfo& type) const {
    auto comps = _tree.find("components");
    if (comps == _tree.end() || !comps->is_array()) return nullptr;
    for (const Json& c : *comps) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
        const TypeInfo* t = TypeInfo::Find(c["type"].get<std::string>());
        if (t && t->IsA(type)) return &c;
    }
    return nullptr;
}

GameObject* Template::Instantiate(Transform* parent) const {
    // The copy is named before it is built, so that its components see the name in Awake.
    Json tree = _tree;
    // Changes the copy, so the shared tree keeps its own name; "Wheel" is built as "Wheel(Clone)".
    tree["name"] = _name + "(Clone)";
    return ObjectTree::Build(tree, parent, _path);
}

namespace {
// Nested templates inside a tree are found through the same index.
[[maybe_unused]] const bool g_resolverSet = [] {
    // Registered while static objects are initialised, so no setup call is needed. The returned
    // tree belongs to the template cache.
    ObjectTree::SetTemplateResolver([](const std::string& path) -> const Json* {
        const Template* t = Resources::Load(path);
        return t ? &t->Tree() : nullptr;
    });
    return true;
}();
}  // namespace

}  // namespace zv
