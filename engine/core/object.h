#pragma once
// A scene object: a name, an active flag, a parent and ordered children, a placement and
// components in the order they were added. An object owns its children and components.
// Objects are made through the Engine (createObject, instantiate, scene loads) and go away
// at the end of the frame in which destroy() was called for them.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/kept_blocks.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {

class Engine;

class Object;
// A list of objects, in kept memory (kept_blocks.h).
using ObjectList = std::vector<Object*, KeptAllocator<Object*>>;

class Object final : public Tracked {
public:
    ~Object() override;

    // Objects are made and destroyed all through a game: kept for reuse (kept_blocks.h).
    static void* operator new(std::size_t size) { return allocateKept(size); }
    static void operator delete(void* object, std::size_t size) noexcept { freeKept(object, size); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating wakes and enables the components of the newly active part of the
    // hierarchy; deactivating disables them.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    // Moves this object under `parent` (or to the root), last among its children.
    void setParent(Object* parent, bool keepWorldPlacement = true);
    std::span<Object* const> children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* child(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isChildOf(const Object& ancestor) const;
    Object& root();

    // A direct child by name, or a descendant by a path of names: "Pad/Key3".
    Object* find(std::string_view path) const;
    // The path of names from the root: "Pad/Key3".
    std::string path() const;

    std::span<Component* const> components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !c->isDestroying()) return t;
        return nullptr;
    }
    template <class T>
    bool tryGetComponent(T*& out) const {
        out = getComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !c->isDestroying()) out.push_back(t);
        return out;
    }
    template <class T>
    T& addComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T& getOrAddComponent() {
        if (T* existing = getComponent<T>()) return *existing;
        return addComponent<T>();
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Object* c : children_)
            if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    KeptVector<T*> getComponentsInChildren(bool includeInactive = false) const {
        KeptVector<T*> out;  // in kept memory: games ask on taps
        collectInChildren(out, includeInactive);
        return out;
    }
    // Calls fn(T&) for each of them, in the same order, without making a list (for code that
    // runs on taps). fn must not add or remove components or children on the way.
    template <class T, class F>
    void forEachInChildren(F&& fn, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !c->isDestroying()) fn(*t);
        for (Object* ch : children_) ch->forEachInChildren<T>(fn, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    // Adds a component made elsewhere (scene loading, copies); wakes it when active.
    Component& attach(std::unique_ptr<Component> component);

    bool keptAcrossScenes() const { return root_().keepAcrossScenes_; }
    bool isDestroying() const { return destroying_; }
    // A template object: inert, never woken, only copied.
    bool isTemplate() const { return isTemplate_; }

    Engine& engine() const { return engine_; }

private:
    friend class Engine;
    friend class Component;
    friend class SceneBuilder;

    Object(Engine& engine, std::string name);

    const Object& root_() const;
    // Brings the cached active-in-hierarchy flag up to date, waking, enabling and
    // disabling components on the way.
    void refreshActive();
    bool parentActive() const;
    template <class T>
    void collectInChildren(KeptVector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !c->isDestroying()) out.push_back(t);
        for (Object* ch : children_) ch->collectInChildren(out, includeInactive);
    }

    Engine& engine_;
    std::string name_;
    Transform transform_{*this};
    Object* parent_ = nullptr;
    ObjectList children_;                                            // owned
    std::vector<Component*, KeptAllocator<Component*>> components_;  // owned
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool keepAcrossScenes_ = false;
    bool destroying_ = false;
    bool isTemplate_ = false;
    bool inWorld_ = false;       // a root object that belongs to the engine's world
    std::size_t rootIndex_ = 0;  // its slot in the engine's roots while inWorld_
};

}  // namespace eng
