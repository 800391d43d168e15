/*
 * Turns parsed scene and template JSON into trees of objects in two passes. The first walks the
 * JSON recursively, creating objects and components and reading their fields, while references to
 * other objects are queued. The second runs once the document is built and looks the queued paths
 * up among the roots and templates. The builder owns what it has built until that is handed over,
 * so its destructor can delete a partial result after an exception. The current object path and
 * field name are shared state in both passes, because error messages are put together from them.
 */
#include "engine/core/scene_builder.h"

#include <fstream>
#include <ios>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace eng {

// The label stands for the file in messages in place of the full path. Parsing expects exactly one
// JSON document, so an empty file, or anything but white space after the first value, ends in the
// parse error branch.
Json readJsonFile(const std::filesystem::path& full, const std::string& label) {
    std::ifstream in(full, std::ios::binary);
    if (!in) throw SceneError("Scene file \"" + label + "\" cannot be read");
    try {
        return Json::parse(in);
    } catch (const Json::parse_error& e) {
        throw SceneError("Scene file \"" + label + "\": not valid JSON: " + e.what());
    } catch (const std::ios_base::failure&) {
        // The file stream throws when reading fails part way (a folder, a device).
        throw SceneError("Scene file \"" + label + "\" cannot be read");
    }
}
namespace {
// buildObject refuses a key that is not listed here, which catches misspellings. A new object key
// has to be added here as well as read there.
const std::set<std::string, std::less<>> OBJECT_KEYS = {
    "name",       "active",   "position", "rotation", "scale", "keepAcrossScenes",
    "components", "children", "template", "overrides"};

Vec3 readVec3(const Json& v, LoadContext& ctx) {
    Vec3 out;
    FieldCodec<Vec3>::read(v, out, ctx);
    return out;
}
}  // namespace

// Recurses through the children, so it has to run after the whole tree is built; objects attached
// later would stay unmarked.
void SceneBuilder::markTemplate(Object& o) {
    o.isTemplate_ = true;
    for (Object* c : o.children()) markTemplate(*c);
}

SceneBuilder::SceneBuilder(Engine& engine, std::string file)
    : engine_(engine), file_(std::move(file)) {}

// A root is in at most one of these lists at a time: it leaves building_ before it enters roots_
// or templates_. That keeps it from being deleted twice.
SceneBuilder::~SceneBuilder() {
    for (Object* o : building_) delete o;
    for (Object* o : roots_) delete o;
    for (Object* o : templates_) delete o;
}

// The exchange leaves the member empty, so the destructor no longer deletes these objects and the
// caller has to.
std::vector<Object*> SceneBuilder::takeRoots() {
    return std::exchange(roots_, {});
}
std::vector<Object*> SceneBuilder::takeTemplates() {
    return std::exchange(templates_, {});
}

// Empty parts are left out, so object_ and field_ must be current or cleared whenever this is
// called. With both set, the message begins like: Scene file "a.json", object "HUD/Hearts", field
// "position".
void SceneBuilder::fail(const std::string& what) const {
    std::string where = "Scene file \"" + file_ + "\"";
    if (!object_.empty()) where += ", object \"" + object_ + "\"";
    if (!field_.empty()) where += ", field \"" + field_ + "\"";
    throw SceneError(where + ": " + what);
}

// Both keys are optional, and an empty document object builds nothing. References are resolved
// only at the end, so an object can refer to one that comes later in the file.
void SceneBuilder::buildScene(const Json& doc) {
    if (!doc.is_object()) fail("expected an object with \"objects\"");
    for (const auto& [key, value] : doc.items())
        if (key != "objects" && key != "templates") fail("unknown key \"" + key + "\"");
    // Templates first, so the objects' fields can name them.
    if (doc.contains("templates")) {
        if (!doc["templates"].is_array()) fail("\"templates\" must be an array");
        for (const Json& t : doc["templates"]) {
            Object* root = buildObject(t, nullptr);
            markTemplate(*root);
            templates_.push_back(root);
        }
    }
    if (doc.contains("objects")) {
        if (!doc["objects"].is_array()) fail("\"objects\" must be an array");
        for (const Json& o : doc["objects"]) roots_.push_back(buildObject(o, nullptr));
    }
    resolveAll();
}

// The root is in templates_ only while references are resolved: findPath needs it there, and a
// failure then leaves it to the destructor. After the pop the caller owns the returned object.
Object* SceneBuilder::buildTemplate(const Json& doc) {
    Object* root = buildObject(doc, nullptr);
    markTemplate(*root);
    templates_.push_back(root);
    resolveAll();
    templates_.pop_back();
    return root;
}

// Builds one object and, by recursion, everything below it. A null parent means a root, which the
// caller must store in a list. Until the name is known, object_ still holds the parent's path, so
// an error about the name is reported against the parent.
Object* SceneBuilder::buildObject(const Json& j, Object* parent) {
    const std::string parentPath = object_;
    if (!j.is_object()) fail("an object must be a JSON object");
    std::string name = "Object";
    if (j.contains("name")) {
        if (!j["name"].is_string()) fail("\"name\" must be a string");
        name = j["name"].get<std::string>();
    }
    object_ = parent ? parentPath + "/" + name : name;
    field_.clear();
    for (const auto& [key, value] : j.items())
        if (!OBJECT_KEYS.count(key)) fail("unknown key \"" + key + "\"");

    Object* object;
    if (j.contains("template")) {
        object = buildTemplateCopy(j, parent);
        // Without a "name" of its own the copy keeps the name it got from the template, not the
        // default "Object".
        if (j.contains("name")) object->setName(name);
    } else {
        object = engine_.newObject(name);
        if (parent) {
            object->parent_ = parent;
            parent->children_.push_back(object);
        }
    }
    // A root is owned by the builder while it is built, so a failure deletes it.
    if (!parent) building_.push_back(object);
    // The codecs throw FieldError, which knows nothing of the file or object; the catch adds both
    // through fail. The SceneError thrown by the checks inside is a different type and passes
    // through unchanged.
    try {
        if (j.contains("active")) {
            field_ = "active";
            if (!j["active"].is_boolean()) fail("expected a boolean");
            object->activeSelf_ = j["active"].get<bool>();
        }
        if (j.contains("keepAcrossScenes")) {
            field_ = "keepAcrossScenes";
            if (!j["keepAcrossScenes"].is_boolean()) fail("expected a boolean");
            object->keepAcrossScenes_ = j["keepAcrossScenes"].get<bool>();
        }
        if (j.contains("position")) {
            field_ = "position";
            object->transform_.setLocalPosition(readVec3(j["position"], *this));
        }
        if (j.contains("rotation")) {
            field_ = "rotation";
            const Json& r = j["rotation"];
            // A single number turns the object about z only: 90 becomes the angles (0, 0, 90).
            object->transform_.setLocalEulerAngles(r.is_number() ? Vec3{0, 0, r.get<float>()}
                                                                 : readVec3(r, *this));
        }
        if (j.contains("scale")) {
            field_ = "scale";
            object->transform_.setLocalScale(readVec3(j["scale"], *this));
        }
    } catch (const FieldError& e) {
        fail(e.what());
    }
    field_.clear();
    // Overrides come before "components", so they reach only components copied from the template.
    // One added below cannot be picked by mistake as the first with a matching field.
    if (j.contains("overrides")) applyOverrides(*object, j["overrides"]);
    if (j.contains("components")) {
        if (!j["components"].is_array()) fail("\"components\" must be an array");
        for (const Json& c : j["components"]) readComponent(*object, c);
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) fail("\"children\" must be an array");
        const std::string self = object_;
        for (const Json& c : j["children"]) {
            buildObject(c, object);
            object_ = self;
        }
    }
    // Steps back to the parent's path, or to an empty one after a root. After "HUD/Hearts" it is
    // "HUD" again, so the next sibling becomes "HUD/Name" and not a path below Hearts.
    object_ = parentPath;
    if (!parent) building_.pop_back();
    return object;
}

// Creates the component by its registered type name and reads the remaining keys into its fields.
// A type that is registered without a create function is refused like an unknown one.
void SceneBuilder::readComponent(Object& object, const Json& j) {
    field_.clear();
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        fail("a component needs a \"type\"");
    const std::string type = j["type"].get<std::string>();
    const TypeInfo* info = Registry::instance().find(type);
    if (!info || !info->create) fail("unknown component type \"" + type + "\"");
    std::unique_ptr<Component> owned = info->create();
    Component* c = owned.get();
    c->type_ = info;
    c->object_ = &object;
    // The component joins the object before its fields are read, so if a field fails it is already
    // part of the tree that the builder cleans up.
    object.components_.push_back(owned.release());
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        field_ = type + "." + key;
        // Handled ahead of the field lookup, so a component's own registered field called
        // "enabled" could not be set from a file.
        if (key == "enabled") {
            if (!value.is_boolean()) fail("expected a boolean");
            c->enabled_ = value.get<bool>();
            continue;
        }
        const FieldInfo* f = info->findField(key);
        if (!f) fail("no such field");
        try {
            f->read(c, value, *this);
        } catch (const FieldError& e) {
            fail(e.what());
        }
    }
    field_.clear();
}

// Loads the template and links a copy of its root under the parent, if there is one. Only a
// FieldError gets this object's position added; other exceptions from loading pass through as they
// are.
Object* SceneBuilder::buildTemplateCopy(const Json& j, Object* parent) {
    field_ = "template";
    if (!j["template"].is_string()) fail("expected the path of a template file");
    Template t;
    try {
        t = engine_.loadTemplate(j["template"].get<std::string>());
    } catch (const FieldError& e) {
        fail(e.what());
    }
    Object* copy = engine_.copyOf(*t.root());
    if (parent) {
        copy->parent_ = parent;
        parent->children_.push_back(copy);
    }
    field_.clear();
    return copy;
}

void SceneBuilder::applyOverrides(Object& copy, const Json& overrides) {
    field_ = "overrides";
    if (!overrides.is_object()) fail("expected an object of field values");
    for (const auto& [key, value] : overrides.items()) {
        field_ = "overrides." + key;
        // "Child/Path:" before the field names an object below the root (names hold no ':').
        Object* target = &copy;
        std::string path, field = key;
        // The colon is split off before the dot, so a dot in an object name stays part of the
        // path. "Label/Shadow:WorldText.color" gives path "Label/Shadow", then type "WorldText"
        // and name "color". Plain "digit" leaves path and type empty and searches the root's
        // components.
        if (auto colon = key.rfind(':'); colon != std::string::npos) {
            path = key.substr(0, colon);
            field = key.substr(colon + 1);
            target = copy.find(path);
            if (path.empty() || !target) fail("the template has no object \"" + path + "\"");
        }
        // "field" names the first component that has it; "Type.field" one component.
        std::string type, name = field;
        if (auto dot = field.find('.'); dot != std::string::npos) {
            type = field.substr(0, dot);
            name = field.substr(dot + 1);
        }
        bool applied = false;
        // The first component that matches takes the value and ends the search, so later ones with
        // the same field keep what the template gave them.
        for (Component* c : target->components_) {
            if (!c->type_ || (!type.empty() && c->type_->name != type)) continue;
            const FieldInfo* f = c->type_->findField(name);
            if (!f) continue;
            try {
                f->read(c, value, *this);
            } catch (const FieldError& e) {
                fail(e.what());
            }
            applied = true;
            break;
        }
        if (!applied)
            fail(path.empty() ? "no component of the template has this field"
                              : "no component of \"" + path + "\" has this field");
    }
    field_.clear();
}

// Stores the current object and field with the request, because both have moved on by the time it
// is resolved. Whatever assign captures must stay valid until resolveAll runs.
void SceneBuilder::resolveObject(const std::string& path, std::function<void(Object*)> assign) {
    pending_.push_back({path, std::move(assign), object_, field_});
}

// A string loads a template file; the object form searches this file's templates, where the first
// of equal names wins. A template enters templates_ only when it is finished, so one template can
// name those listed before it, but not itself or later ones.
Template SceneBuilder::findTemplate(const Json& value) {
    if (value.is_string()) {
        return engine_.loadTemplate(value.get<std::string>());
    }
    if (value.is_object() && value.contains("template") && value["template"].is_string()) {
        const std::string name = value["template"].get<std::string>();
        for (Object* t : templates_)
            if (t->name() == name) return Template(t);
        throw FieldError("no template \"" + name + "\" in this file");
    }
    fieldMismatch("a template (\"templates/X.json\" or { \"template\": \"Name\" })", value);
}

AssetStore& SceneBuilder::assets() {
    return engine_.assets();
}

// "HUD/Hearts" is split into the root name "HUD" and the rest "Hearts"; without a slash the root
// itself is the result. Roots are searched before templates. If several share the name, a root
// lacking the rest is passed over and the next is tried.
Object* SceneBuilder::findPath(const std::string& path) const {
    auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    for (const auto* list : {&roots_, &templates_})
        for (Object* root : *list) {
            if (root->name() != first) continue;
            if (rest.empty()) return root;
            if (Object* found = root->find(rest)) return found;
        }
    return nullptr;
}

// Puts back the object and field saved with each request, so an error points to where the
// reference was written. This also covers checks made inside assign, which can first look at the
// target here.
void SceneBuilder::resolveAll() {
    for (Pending& p : pending_) {
        object_ = p.object;
        field_ = p.field;
        Object* target = findPath(p.path);
        if (!target) fail("missing reference \"" + p.path + "\"");
        try {
            p.assign(target);
        } catch (const FieldError& e) {
            fail(e.what());
        }
    }
    pending_.clear();
    object_.clear();
    field_.clear();
}

}  // namespace eng
