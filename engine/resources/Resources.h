#pragma once
// The shipped, read-only resources folder: files found by path without regard to letter
// case ("PropsNew1/" and "propsNew1/" are one folder) and without extension, templates
// (JSON object trees) loaded once and instantiated many times, folders listed in a fixed order.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldTraits.h"

namespace zv {

class GameObject;
class Transform;
class TypeInfo;

class Template {
public:
    Template(std::string path, std::string name, Json tree) : _path(std::move(path)), _name(std::move(name)), _tree(std::move(tree)) {}
    // The path it was loaded by, as stored on disk ("DollsNew/Stick Man").
    const std::string& Path() const { return _path; }
    // The file name without extension; the root object takes this name.
    const std::string& Name() const { return _name; }
    const Json& Tree() const { return _tree; }
    // The description of the first root component whose type is `type` or derives from it.
    const Json* RootComponent(const TypeInfo& type) const;
    // A new copy in the scene, named "<name>(Clone)".
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    std::string _path, _name;
    Json _tree;
};

class Resources {
public:
    // The resources folder: $ZV_RESOURCES, else the "resources" folder found beside or above the
    // program, else ./resources.
    static const std::string& Root();
    static void SetRoot(const std::string& root);

    // The file for a resource path, matched without case; with no extension given, the first
    // of `extensions` that exists. nullopt when there is none.
    static std::optional<std::string> FindFile(std::string_view path, const std::vector<std::string>& extensions = {});
    static std::optional<std::string> ReadText(std::string_view path, const std::vector<std::string>& extensions = {});
    // Resource paths (without extension) of the files directly in a folder, in a fixed order
    // (by lower-case name); only files with one of `extensions`, if given.
    static std::vector<std::string> List(std::string_view folder, const std::vector<std::string>& extensions = {});

    // A template by path ("LevelsNew/1. First Steps"); nullptr (and a log line) when missing or broken.
    static const Template* Load(std::string_view path);
    // Every template of a folder, in the fixed order.
    static std::vector<const Template*> LoadAll(std::string_view folder);
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);

    // Forgets the file index and cached templates (tests that write resources).
    static void Refresh();
};

}  // namespace zv
