#pragma once
// The type registry. A component type (or a plain struct used in its fields) describes
// its name, its fields and its callable methods, so scene files can create and set it,
// copies can duplicate it, and delayed calls and animation events can call it by name:
//
//   static void describe(eng::Describe<Spawner>& d) {
//       d.field("count", &Spawner::count).field("prefab", &Spawner::prefab)
//        .method("Spawn", &Spawner::Spawn);
//   }
//   ENG_COMPONENT(Spawner);
//
// Field types: bool, int, float, double, std::string, enumerations with an
// enumEntries() table, Vec2, Vec3, Color, std::vector (KeptVector too) and std::array of field
// types, described structs, Ref<Object>, Ref<SomeComponent>, Ref<SomeAsset> and Template.

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/call_argument.h"
#include "engine/core/component.h"
#include "engine/core/kept_blocks.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"

namespace eng {

using Json = nlohmann::ordered_json;
class Object;

// A field value that does not fit its field; the scene loader adds file and object.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What reading a field needs from the scene loader.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Resolves an object path after the whole file was built.
    virtual void resolveObject(const std::string& path, std::function<void(Object*)> assign) = 0;
    virtual Template findTemplate(const Json& value) = 0;
    virtual AssetStore& assets() = 0;
};

// Maps the objects and components of a template to those of its copy.
// What each original of a copied tree became, for the references inside the tree. A flat
// list sorted once the tree is made: the engine keeps one and reuses its storage, so a copy
// looks its references up without allocating.
class CopyContext {
public:
    void clear() { pairs_.clear(); }
    void add(const Tracked* original, Tracked* copy) { pairs_.push_back({original, copy}); }
    void sort() { std::sort(pairs_.begin(), pairs_.end()); }
    // The copy of `original`, or null when it is not in the tree; the list must be sorted.
    Tracked* find(const Tracked* original) const {
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(),
                                   std::pair<const Tracked*, Tracked*>{original, nullptr});
        return it != pairs_.end() && it->first == original ? it->second : nullptr;
    }
    // A target inside the tree becomes its copy; one outside stays as it is.
    template <class T>
    T* remap(T* p) const {
        if (!p) return nullptr;
        Tracked* copy = find(static_cast<const Tracked*>(p));
        return copy ? static_cast<T*>(copy) : p;
    }

private:
    KeptVector<std::pair<const Tracked*, Tracked*>> pairs_;
};

struct FieldInfo {
    std::string name;
    std::function<void(void* self, const Json&, LoadContext&)> read;
    std::function<void(const void* from, void* to, const CopyContext&)> copy;
};

struct MethodInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;  // what it takes
    // Only with an argument that fits (call_method.h checks).
    std::function<void(Component*, const CallArgument&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::function<std::unique_ptr<Component>()> create;  // components only

    const FieldInfo* findField(std::string_view n) const {
        for (const FieldInfo& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const MethodInfo* findMethod(std::string_view n) const {
        for (const MethodInfo& m : methods)
            if (m.name == n) return &m;
        return nullptr;
    }
};

// The registered component types by name, one type to a name.
class Registry {
public:
    static Registry& instance();
    // A second type under a name already taken is left out and its clash kept: types
    // register from static initialisation, where nothing can be reported yet.
    void add(TypeInfo* info);
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    // One line for each type left out, naming the name and both C++ types.
    const std::vector<std::string>& clashes() const { return clashes_; }

private:
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::vector<std::string> clashes_;
};

// Logs each clash of the registry as an error; false when there was one. A program calls
// it before anything else and stops with status 1 on false.
bool reportClashes(const Registry& registry = Registry::instance());

template <class T>
const TypeInfo& typeInfoOf();

// -- Field codecs ------------------------------------------------------------------------

template <class T, class = void>
struct FieldCodec;

std::string jsonTypeName(const Json& v);

[[noreturn]] inline void fieldMismatch(const char* expected, const Json& v) {
    throw FieldError("expected " + std::string(expected) + ", found " + jsonTypeName(v));
}

// The JSON work of the templated codecs lives in registry.cpp, so that a file describing a
// type compiles without the JSON library; each throws FieldError for a value of the wrong kind.
long long readInteger(const Json& v);
void readNumber(const Json& v, float& out);
void readNumber(const Json& v, double& out);
void readNumber(const Json& v, long double& out);
// Calls byName with a string's text or byNumber with an integer; each says whether the
// enumeration has that value.
void readEnum(const Json& v, const std::function<bool(const std::string&)>& byName,
              const std::function<bool(long long)>& byNumber);
// The number of elements of an array.
std::size_t arraySize(const Json& v);
// Throws unless `v` is an array of `n` elements.
void expectArrayOf(const Json& v, std::size_t n);
const Json& elementAt(const Json& v, std::size_t i);
// Reads the members of an object into the fields `info` describes.
void readFields(const TypeInfo& info, const Json& v, void* out, LoadContext& ctx);

template <class T>
class Describe;

template <class T>
concept Described = requires(Describe<T>& d) {
    T::describe(d);
};

template <class T>
concept EnumWithEntries = std::is_enum_v<T> && requires(T e) {
    enumEntries(e);
};

// The name an enumeration's table gives a value ("" for a value without one).
template <EnumWithEntries E>
constexpr std::string_view enumName(E value) {
    for (const auto& [name, v] : enumEntries(value))
        if (v == value) return name;
    return "";
}

template <class T>
struct PlainCopy {
    static void copy(const T& from, T& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static void read(const Json& v, bool& out, LoadContext&);
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    : PlainCopy<T> {
    static void read(const Json& v, T& out, LoadContext&) {
        // The conversion from long long keeps the low bits, as from the stored integer.
        out = static_cast<T>(readInteger(v));
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainCopy<T> {
    static void read(const Json& v, T& out, LoadContext&) { readNumber(v, out); }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static void read(const Json& v, std::string& out, LoadContext&);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<EnumWithEntries<E>>> : PlainCopy<E> {
    static void read(const Json& v, E& out, LoadContext&) {
        readEnum(
            v,
            [&out](const std::string& text) {
                for (const auto& [name, value] : enumEntries(E{}))
                    if (text == name) {
                        out = value;
                        return true;
                    }
                return false;
            },
            [&out](long long number) {
                for (const auto& entry : enumEntries(E{}))
                    if (static_cast<long long>(entry.second) == number) {
                        out = entry.second;
                        return true;
                    }
                return false;
            });
    }
};

template <>
struct FieldCodec<Vec2> : PlainCopy<Vec2> {
    static void read(const Json& v, Vec2& out, LoadContext&);
};
template <>
struct FieldCodec<Vec3> : PlainCopy<Vec3> {
    static void read(const Json& v, Vec3& out, LoadContext&);
};
template <>
struct FieldCodec<Color> : PlainCopy<Color> {
    static void read(const Json& v, Color& out, LoadContext&);
};

template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
    static void read(const Json& v, std::vector<T, A>& out, LoadContext& ctx) {
        const std::size_t n = arraySize(v);
        out.clear();
        out.resize(n);  // sized first: references resolved later point into it
        for (std::size_t i = 0; i < n; ++i) readElement(elementAt(v, i), out[i], i, ctx);
    }
    static void readElement(const Json& v, T& out, std::size_t i, LoadContext& ctx) {
        try {
            FieldCodec<T>::read(v, out, ctx);
        } catch (const FieldError& e) {
            throw FieldError("element " + std::to_string(i) + ": " + e.what());
        }
    }
    static void copy(const std::vector<T, A>& from, std::vector<T, A>& to, const CopyContext& ctx) {
        to.clear();
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<T>::copy(from[i], to[i], ctx);
    }
};

template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static void read(const Json& v, std::array<T, N>& out, LoadContext& ctx) {
        expectArrayOf(v, N);
        for (std::size_t i = 0; i < N; ++i)
            FieldCodec<std::vector<T>>::readElement(elementAt(v, i), out[i], i, ctx);
    }
    static void copy(const std::array<T, N>& from, std::array<T, N>& to, const CopyContext& ctx) {
        for (std::size_t i = 0; i < N; ++i) FieldCodec<T>::copy(from[i], to[i], ctx);
    }
};

// A described struct: a JSON object of its fields.
template <class T>
struct FieldCodec<T, std::enable_if_t<Described<T> && !std::is_base_of_v<Component, T>>> {
    static void read(const Json& v, T& out, LoadContext& ctx);
    static void copy(const T& from, T& to, const CopyContext& ctx) {
        to = from;
        for (const FieldInfo& f : typeInfoOf<T>().fields) f.copy(&from, &to, ctx);
    }
};

// A path written as "Pad/Key3" or { "ref": "Pad/Key3" }; null leaves the reference empty.
std::string refPath(const Json& v);

template <>
struct FieldCodec<Ref<Object>> {
    static void read(const Json& v, Ref<Object>& out, LoadContext& ctx);
    static void copy(const Ref<Object>& from, Ref<Object>& to, const CopyContext& ctx);
};

// Picks the component a reference names: { "ref": "HUD/Hearts", "component": "LifeHUD" }.
Component* findComponentFor(Object& object, const Json& v,
                            const std::function<bool(Component*)>& fits);

// Once the path the reference names is resolved, gives `assign` the component it picks.
void readComponentRef(const Json& v, LoadContext& ctx, std::function<bool(Component*)> fits,
                      std::function<void(Component*)> assign);

// The path of an asset; nothing for null.
std::optional<std::string> assetPathOf(const Json& v);

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(const Json& v, Ref<T>& out, LoadContext& ctx) {
        out.reset();
        readComponentRef(
            v, ctx, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
            [&out](Component* c) { out = dynamic_cast<T*>(c); });
    }
    static void copy(const Ref<T>& from, Ref<T>& to, const CopyContext& ctx) {
        to = ctx.remap(from.get());
    }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void read(const Json& v, Ref<T>& out, LoadContext& ctx) {
        out.reset();
        const std::optional<std::string> path = assetPathOf(v);
        if (!path) return;
        std::string error;
        out = ctx.assets().template load<T>(*path, &error);
        if (!out) throw FieldError("cannot load \"" + *path + "\": " + error);
    }
    static void copy(const Ref<T>& from, Ref<T>& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<Template> {
    static void read(const Json& v, Template& out, LoadContext& ctx);
    static void copy(const Template& from, Template& to, const CopyContext&) { to = from; }
};

// -- Descriptions ------------------------------------------------------------------------

template <class T>
class Describe {
public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    template <class Owner, class F>
    Describe& field(std::string name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T> || std::is_same_v<Owner, T>);
        FieldInfo f;
        f.name = name;
        f.read = [member, name](void* self, const Json& v, LoadContext& ctx) {
            FieldCodec<F>::read(v, cast(self)->*member, ctx);
        };
        f.copy = [member](const void* from, void* to, const CopyContext& ctx) {
            FieldCodec<F>::copy(cast(from)->*member, cast(to)->*member, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class Owner>
    Describe& method(std::string name, void (Owner::*fn)()) {
        static_assert(std::is_base_of_v<Component, T>, "only components have callable methods");
        info_.methods.push_back(
            {std::move(name), ArgumentKind::None,
             [fn](Component* c, const CallArgument&) { (static_cast<Owner*>(c)->*fn)(); }});
        return *this;
    }

    // A method of one std::string, int, float, bool or Ref<Object>, by value or by const
    // reference.
    template <class Owner, class A>
    Describe& method(std::string name, void (Owner::*fn)(A)) {
        static_assert(std::is_base_of_v<Component, T>, "only components have callable methods");
        using Value = std::remove_cvref_t<A>;
        info_.methods.push_back({std::move(name), argumentKindOf<Value>(),
                                 [fn](Component* c, const CallArgument& argument) {
                                     (static_cast<Owner*>(c)->*fn)(argument.as<Value>());
                                 }});
        return *this;
    }

    // Takes in the fields and methods of a described base type.
    template <class Base>
    Describe& base() {
        static_assert(std::is_base_of_v<Base, T>);
        const TypeInfo& b = typeInfoOf<Base>();
        info_.fields.insert(info_.fields.end(), b.fields.begin(), b.fields.end());
        info_.methods.insert(info_.methods.end(), b.methods.begin(), b.methods.end());
        return *this;
    }

private:
    // Components travel as Component*, structs as themselves.
    static T* cast(void* p) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(static_cast<Component*>(p));
        } else {
            return static_cast<T*>(p);
        }
    }
    static const T* cast(const void* p) { return cast(const_cast<void*>(p)); }

    TypeInfo& info_;
};

std::string unqualifiedName(std::string_view qualified);

template <class T>
const TypeInfo& typeInfoOf() {
    static TypeInfo* info = [] {
        auto* t = new TypeInfo;  // lives for the process, like the type itself
        t->type = typeid(T);
        if constexpr (Described<T>) {
            Describe<T> d(*t);
            T::describe(d);
        }
        return t;
    }();
    return *info;
}

template <class T>
bool registerComponent(std::string_view qualifiedName, Registry& registry = Registry::instance()) {
    static_assert(std::is_base_of_v<Component, T>);
    auto& info = const_cast<TypeInfo&>(typeInfoOf<T>());
    info.name = unqualifiedName(qualifiedName);
    info.create = [] { return std::unique_ptr<Component>(new T()); };
    registry.add(&info);
    return true;
}

template <class T>
void FieldCodec<T, std::enable_if_t<Described<T> && !std::is_base_of_v<Component, T>>>::read(
    const Json& v, T& out, LoadContext& ctx) {
    readFields(typeInfoOf<T>(), v, &out, ctx);
}

}  // namespace eng

// Registers a component type under its unqualified name, from static initialisation.
#define ENG_COMPONENT(T) \
    static const bool ENG_CONCAT(engRegistered_, __LINE__) = ::eng::registerComponent<T>(#T)
#ifndef ENG_CONCAT
#define ENG_CONCAT_INNER(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_INNER(a, b)
#endif
