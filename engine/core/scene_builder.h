#pragma once
// Builds objects from scene and template files. Everything is built inert (outside the
// world, never woken) and references are resolved once the whole file is built, so a
// file that fails leaves nothing behind and the current scene untouched.
//
// A scene file:
//   { "objects": [ OBJECT, ... ], "templates": [ OBJECT, ... ] }
// An object:
//   { "name": "Pad", "active": true, "position": [x, y, z], "rotation": z or [x, y, z],
//     "scale": [x, y, z], "keepAcrossScenes": false,
//     "components": [ { "type": "Name", "enabled": true, FIELD: VALUE, ... } ],
//     "children": [ OBJECT, ... ] }
// or a copy of a template file with fields of its components overridden:
//   { "name": "Key0", "template": "templates/PadKey.json", "position": [4, -2],
//     "overrides": { "digit": 0, "SpriteRenderer.color": "#ffcc00", "Label:text": "0",
//                    "Label/Shadow:WorldText.color": "#000000" } }
// An override key is "field" (the first of the root's components that has the field),
// "Type.field" (the root's component of that type) or either after "Child/Path:" (the same
// on the object at that path below the root). The copy's own "name", "active", placement,
// "components" and "children" replace the root's or come after the template's own. A
// reference in an override names an object of the file the copy is written in.
// References are paths whose first name is a root object or a template of the same file
// ("HUD/Hearts"); in a template file, the first name is the template's root.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace eng {

class Engine;
class Object;

// One line naming the file, the object and the field.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and parses a scene or template file; throws SceneError naming it by `label`.
Json readJsonFile(const std::filesystem::path& full, const std::string& label);

class SceneBuilder : public LoadContext {
public:
    SceneBuilder(Engine& engine, std::string file);
    ~SceneBuilder() override;

    // Builds the objects and templates of a scene document; throws SceneError.
    void buildScene(const Json& doc);
    // Builds the one object of a template file; throws SceneError.
    Object* buildTemplate(const Json& doc);

    // Hands over what was built; whatever is not taken is deleted with the builder.
    std::vector<Object*> takeRoots();
    std::vector<Object*> takeTemplates();

    void resolveObject(const std::string& path, std::function<void(Object*)> assign) override;
    Template findTemplate(const Json& value) override;
    AssetStore& assets() override;

private:
    struct Pending {
        std::string path;
        std::function<void(Object*)> assign;
        std::string object;
        std::string field;
    };

    Object* buildObject(const Json& j, Object* parent);
    Object* buildTemplateCopy(const Json& j, Object* parent);
    void readComponent(Object& object, const Json& j);
    void applyOverrides(Object& copy, const Json& overrides);
    void resolveAll();
    static void markTemplate(Object& o);
    Object* findPath(const std::string& path) const;
    [[noreturn]] void fail(const std::string& what) const;

    Engine& engine_;
    std::string file_;
    std::vector<Object*> roots_;
    std::vector<Object*> templates_;
    std::vector<Object*> building_;
    std::vector<Pending> pending_;
    std::string object_;  // path of the object being built, for messages
    std::string field_;
};

}  // namespace eng
