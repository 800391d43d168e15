/*
 * Reads calls to component methods from scene files, checks them and carries them out later.
 * Loading compares the component type, method and argument kind with the registry, so a wrong name
 * fails the load; the target and an object argument are filled in when the context resolves
 * references. Calling looks the component and method up again by name on the target, and copying
 * redirects the object references to those the copy context gives.
 */
#include "engine/core/scene_call.h"

#include <nlohmann/json.hpp>

#include "engine/core/call_method.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {
namespace {

// Takes the first component of that type that is not being destroyed, or null. Components without
// type information are skipped before their name is asked for.
Component* componentNamed(const Object& object, std::string_view type) {
    for (Component* c : object.components())
        if (c->typeInfo() && c->typeName() == type && !c->isDestroying()) return c;
    return nullptr;
}

std::string stringMember(const Json& v, const char* key) {
    if (!v.contains(key)) throw FieldError("a call needs \"" + std::string(key) + "\"");
    if (!v[key].is_string())
        throw FieldError(std::string(key) + ": expected a string, found " + jsonTypeName(v[key]));
    return v[key].get<std::string>();
}

// The kind an authored argument has; an object argument is resolved with the other
// references of the file.
ArgumentKind readArgument(const Json& a, SceneCall& out, LoadContext& ctx) {
    // Leaves the argument as it is, which is the default because the caller has just reset the
    // call.
    if (a.is_null()) return ArgumentKind::None;
    if (a.is_string()) {
        out.argument = a.get<std::string>();
    } else if (a.is_boolean()) {
        // Integers are tested before numbers in general, since is_number is true for both: 3 is
        // stored as an int, 3.0 as a float.
        out.argument = a.get<bool>();
    } else if (a.is_number_integer()) {
        out.argument = static_cast<int>(readInteger(a));
    } else if (a.is_number()) {
        float number = 0;
        readNumber(a, number);
        out.argument = number;
    } else if (a.is_object() && a.size() == 1 && a.contains("ref")) {
        // The object is not known yet, so the kind is returned directly instead of being asked of
        // the argument. The lambda keeps a reference to out, which must stay at the same address
        // until references are resolved.
        ctx.resolveObject(refPath(a), [&out](Object* o) { out.argument = CallArgument(*o); });
        return ArgumentKind::Object;
    } else {
        throw FieldError(
            "argument: expected a string, a number, a boolean or { \"ref\": \"Path/To\" }, "
            "found " +
            jsonTypeName(a));
    }
    return out.argument.kind();
}

}  // namespace

// Returns false with a warning when the target, component or method cannot be found; otherwise the
// result is that of callMethod. The checks are repeated here because the target or its component
// may have gone since loading.
bool SceneCall::call() const {
    auto refuse = [this](const std::string& why) {
        log::warning("Cannot call " + component + "." + method + why);
        return false;
    };
    Object* o = target.get();
    if (!o) return refuse(": its target object is gone");
    Component* c = componentNamed(*o, component);
    if (!c) return refuse(" on '" + o->path() + "': it has no " + component);
    const MethodInfo* m = c->typeInfo()->findMethod(method);
    if (!m) return refuse(" on '" + o->path() + "': " + component + " has no such method");
    return callMethod(*c, *m, argument);
}

void callAll(const std::vector<SceneCall>& calls) {
    // The result is ignored, so a refused call does not stop those after it.
    for (std::size_t i = 0; i < calls.size(); ++i) calls[i].call();
}

void FieldCodec<SceneCall>::read(const Json& v, SceneCall& out, LoadContext& ctx) {
    if (!v.is_object()) fieldMismatch("a call { \"target\", \"component\", \"method\" }", v);
    for (const auto& [key, value] : v.items())
        if (key != "target" && key != "component" && key != "method" && key != "argument")
            throw FieldError("unknown key \"" + key + "\" in a call");
    // Starts from an empty call, so reading over an existing one, as an override does, keeps no
    // old target or argument.
    out = SceneCall{};
    out.component = stringMember(v, "component");
    out.method = stringMember(v, "method");
    const TypeInfo* type = Registry::instance().find(out.component);
    if (!type || !type->create)
        throw FieldError("unknown component type \"" + out.component + "\"");
    const MethodInfo* method = type->findMethod(out.method);
    if (!method) throw FieldError(out.component + " has no method \"" + out.method + "\"");
    // A missing "argument" is read as null and so counts as no argument.
    const ArgumentKind given = readArgument(v.value("argument", Json()), out, ctx);
    if (!argumentFits(given, method->argument))
        throw FieldError(out.component + "." + out.method + " takes " +
                         std::string(argumentKindName(method->argument)) + " and was given " +
                         std::string(argumentKindName(given)));
    if (!v.contains("target")) throw FieldError("a call needs \"target\"");
    const std::string path = refPath(v["target"]);
    if (path.empty()) throw FieldError("a call needs \"target\"");
    // The component check waits until the target is resolved, when the components of the whole
    // file exist. Its FieldError is then reported with the object and field this call was read
    // for.
    ctx.resolveObject(path, [&out](Object* o) {
        if (!componentNamed(*o, out.component))
            throw FieldError("object '" + o->path() + "' has no " + out.component);
        out.target = o;
    });
}

// The plain assignment still points at the source's objects, so the target and an object argument
// are passed through remap. Other argument kinds hold plain values and need no change.
void FieldCodec<SceneCall>::copy(const SceneCall& from, SceneCall& to, const CopyContext& ctx) {
    to = from;
    to.target = ctx.remap(from.target.get());
    if (from.argument.kind() == ArgumentKind::Object)
        to.argument = Ref<Object>(ctx.remap(from.argument.as<Ref<Object>>().get()));
}

}  // namespace eng
