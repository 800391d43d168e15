/*
 * Stores component types by name and by C++ type, and turns JSON values into field values.
 * readFields() looks up the FieldInfo for a key and runs its reader; a value that does not fit
 * throws FieldError, and the enclosing fields and elements put their key or index in front as it
 * passes. References to objects go to the LoadContext as callbacks, to be filled in once the whole
 * file is built.
 */
#include "engine/core/registry.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {

Registry& Registry::instance() {
    // Made on first use, so types can register from static initialisation in whatever order the
    // source files are initialised.
    static Registry registry;
    return registry;
}

namespace {
// The C++ name of a type as written in the source, or the compiler's name for it.
std::string sourceName(std::type_index type) {
    int status = 0;
    // The demangled name comes from malloc, hence std::free; on failure it is null, so the status
    // is checked before it is read.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? std::string(name.get()) : std::string(type.name());
}
}  // namespace

void Registry::add(TypeInfo* info) {
    // try_emplace leaves an existing entry alone. The same type added again under its name passes
    // on to byType_, while a different type returns before that, so this call enters it in neither
    // map.
    auto [it, added] = byName_.try_emplace(info->name, info);
    if (!added && it->second->type != info->type) {
        clashes_.push_back("Two component types are registered under the name \"" + info->name +
                           "\": " + sourceName(it->second->type) + " and " +
                           sourceName(info->type));
        return;
    }
    byType_[info->type] = info;
}

const TypeInfo* Registry::find(std::string_view name) const {
    // The map's transparent comparison takes the view without building a string.
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

bool reportClashes(const Registry& registry) {
    for (const std::string& clash : registry.clashes()) log::error(clash);
    return registry.clashes().empty();
}

std::string unqualifiedName(std::string_view qualified) {
    // "eng::ui::Panel" becomes "Panel"; a name without "::" stays whole.
    auto pos = qualified.rfind("::");
    return std::string(pos == std::string_view::npos ? qualified : qualified.substr(pos + 2));
}

std::string jsonTypeName(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

void FieldCodec<bool>::read(const Json& v, bool& out, LoadContext&) {
    if (!v.is_boolean()) fieldMismatch("a boolean", v);
    out = v.get<bool>();
}

// Signed and unsigned values both pass, but 3.0 is stored as a float and is refused, not rounded.
long long readInteger(const Json& v) {
    if (!v.is_number_integer()) fieldMismatch("an integer", v);
    return v.get<long long>();
}

namespace {
template <class T>
void readFloating(const Json& v, T& out) {
    // Integers are accepted too, so a float field may be written as 3.
    if (!v.is_number()) fieldMismatch("a number", v);
    out = v.get<T>();
}
}  // namespace

void readNumber(const Json& v, float& out) {
    readFloating(v, out);
}
void readNumber(const Json& v, double& out) {
    readFloating(v, out);
}
void readNumber(const Json& v, long double& out) {
    readFloating(v, out);
}

void FieldCodec<std::string>::read(const Json& v, std::string& out, LoadContext&) {
    if (!v.is_string()) fieldMismatch("a string", v);
    out = v.get<std::string>();
}

// The callbacks store the value themselves and return whether they found it; false becomes the
// error here. A string is looked up only as a name, so "2" does not select the entry numbered 2.
void readEnum(const Json& v, const std::function<bool(const std::string&)>& byName,
              const std::function<bool(long long)>& byNumber) {
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        if (byName(text)) return;
        throw FieldError("unknown value \"" + text + "\"");
    }
    if (v.is_number_integer()) {
        if (byNumber(v.get<long long>())) return;
        throw FieldError("unknown value " + v.dump());
    }
    fieldMismatch("a name of the enumeration", v);
}

std::size_t arraySize(const Json& v) {
    if (!v.is_array()) fieldMismatch("an array", v);
    return v.size();
}

void expectArrayOf(const Json& v, std::size_t n) {
    if (!v.is_array() || v.size() != n)
        throw FieldError("expected an array of " + std::to_string(n) + " elements, found " +
                         jsonTypeName(v));
}

// Does no range check of its own: callers keep i below the size they got from arraySize() or
// checked with expectArrayOf().
const Json& elementAt(const Json& v, std::size_t i) {
    return v[i];
}

// Goes through the keys of the JSON object, not the described fields, so a field that is not
// mentioned keeps the value it had. An unknown key is an error, which catches misspelt names.
// Fields read before a failure stay written.
void readFields(const TypeInfo& info, const Json& v, void* out, LoadContext& ctx) {
    if (!v.is_object()) fieldMismatch("an object", v);
    for (const auto& [key, value] : v.items()) {
        const FieldInfo* f = info.findField(key);
        if (!f) throw FieldError("unknown field \"" + key + "\"");
        try {
            f->read(out, value, ctx);
        } catch (const FieldError& e) {
            // Nested errors grow into a path, such as "stages: element 2: count: expected an
            // integer, found a string".
            throw FieldError(key + ": " + e.what());
        }
    }
}

void readComponentRef(const Json& v, LoadContext& ctx, std::function<bool(Component*)> fits,
                      std::function<void(Component*)> assign) {
    std::string path = refPath(v);
    if (path.empty()) return;
    // A copy for the callback, which runs after the whole file was built and still needs the
    // "component" entry.
    Json reference = v;
    ctx.resolveObject(
        path, [reference, fits = std::move(fits), assign = std::move(assign)](Object* object) {
            assign(findComponentFor(*object, reference, fits));
        });
}

std::optional<std::string> assetPathOf(const Json& v) {
    // Null means no asset and is not an error; the asset codec then leaves its handle empty.
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) fieldMismatch("an asset path", v);
    return v.get<std::string>();
}

void FieldCodec<Template>::read(const Json& v, Template& out, LoadContext& ctx) {
    out = v.is_null() ? Template() : ctx.findTemplate(v);
}

namespace {
// The caller has checked that v is an array and that i is within it.
float numberAt(const Json& v, std::size_t i) {
    if (!v[i].is_number()) throw FieldError("element " + std::to_string(i) + " is not a number");
    return v[i].get<float>();
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void FieldCodec<Vec2>::read(const Json& v, Vec2& out, LoadContext&) {
    if (!v.is_array() || v.size() != 2) fieldMismatch("[x, y]", v);
    out = {numberAt(v, 0), numberAt(v, 1)};
}

void FieldCodec<Vec3>::read(const Json& v, Vec3& out, LoadContext&) {
    if (!v.is_array() || (v.size() != 2 && v.size() != 3)) fieldMismatch("[x, y] or [x, y, z]", v);
    // [3, 4] reads as (3, 4, 0).
    out = {numberAt(v, 0), numberAt(v, 1), v.size() == 3 ? numberAt(v, 2) : 0.0f};
}

// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with components in [0, 1].
void FieldCodec<Color>::read(const Json& v, Color& out, LoadContext&) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // The length of 7 or 9 keeps both digits of each pair below inside the string.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            fieldMismatch("\"#RRGGBB\" or \"#RRGGBBAA\"", v);
        float c[4] = {1, 1, 1, 1};
        // "#FF8000" runs for i = 0 to 2 and gives 1, 128/255 (about 0.502) and 0; alpha keeps its
        // 1. With nine characters a fourth round reads alpha.
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) throw FieldError("\"" + s + "\" is not a hexadecimal colour");
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return;
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) fieldMismatch("a colour", v);
    out = {numberAt(v, 0), numberAt(v, 1), numberAt(v, 2), v.size() == 4 ? numberAt(v, 3) : 1.0f};
}

// An empty result means no reference, and the readers stop there. An object without a string "ref"
// is an error, as are numbers and arrays.
std::string refPath(const Json& v) {
    if (v.is_null()) return {};
    if (v.is_string()) return v.get<std::string>();
    if (v.is_object() && v.contains("ref") && v["ref"].is_string())
        return v["ref"].get<std::string>();
    fieldMismatch("a reference (\"Path/To\" or { \"ref\": \"Path/To\" })", v);
}

void FieldCodec<Ref<Object>>::read(const Json& v, Ref<Object>& out, LoadContext& ctx) {
    out.reset();
    std::string path = refPath(v);
    if (path.empty()) return;
    // The callback keeps the address of the field, so the field must not move or go away before
    // the path is resolved.
    ctx.resolveObject(path, [&out](Object* object) { out = object; });
}

void FieldCodec<Ref<Object>>::copy(const Ref<Object>& from, Ref<Object>& to,
                                   const CopyContext& ctx) {
    // A target inside the copied tree becomes its copy and one outside stays; a destroyed target
    // reads as null, so the new handle is empty.
    to = ctx.remap(from.get());
}

// Takes the first component, in the order they were added, that has the wanted type name, if one
// is given, and passes `fits`. A component of the right name that does not fit the field is passed
// over, and finding none throws.
Component* findComponentFor(Object& object, const Json& v,
                            const std::function<bool(Component*)>& fits) {
    std::string wanted;
    if (v.is_object() && v.contains("component")) {
        if (!v["component"].is_string()) throw FieldError("\"component\" must be a type name");
        wanted = v["component"].get<std::string>();
    }
    for (Component* c : object.components()) {
        if (!wanted.empty() && c->typeName() != wanted) continue;
        if (fits(c)) return c;
    }
    throw FieldError("object '" + object.path() + "' has no " +
                     (wanted.empty() ? std::string("component of the field's type") : wanted));
}

}  // namespace eng
