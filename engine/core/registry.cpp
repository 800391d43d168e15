#include "engine/core/registry.h"

#include <cstdio>

#include "engine/core/object.h"

namespace eng {

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

void Registry::add(TypeInfo* info) {
    byName_[info->name] = info;
    byType_[info->type] = info;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::string unqualifiedName(std::string_view qualified) {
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

namespace {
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
    out = {numberAt(v, 0), numberAt(v, 1), v.size() == 3 ? numberAt(v, 2) : 0.0f};
}

// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with components in [0, 1].
void FieldCodec<Color>::read(const Json& v, Color& out, LoadContext&) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            fieldMismatch("\"#RRGGBB\" or \"#RRGGBBAA\"", v);
        float c[4] = {1, 1, 1, 1};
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
    ctx.resolveObject(path, [&out](Object* object) { out = object; });
}

void FieldCodec<Ref<Object>>::copy(const Ref<Object>& from, Ref<Object>& to,
                                   const CopyContext& ctx) {
    to = ctx.remap(from.get());
}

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
