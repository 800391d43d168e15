/*
 * Keeps the object tree: parent links, sibling order and the cached flag that says whether an
 * object is active in its hierarchy. A change of active flag or parent ends in refreshActive(),
 * which compares the cached flag with a fresh answer, tells the components and goes on to the
 * children. An object without a parent sits in the engine's root list, so moving and ordering
 * handle both kinds of list.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace eng {

Object::Object(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {
    ++engine_.made_;
}

Object::~Object() {
    // Handles read as empty before the components and children are deleted; the base destructor's
    // own markDead() then finds no block and does nothing.
    markDead();
    for (Component* c : components_) delete c;
    for (Object* child : children_) delete child;
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive();
}

bool Object::parentActive() const {
    if (isTemplate_) return false;
    return parent_ ? parent_->activeInHierarchy_ : inWorld_;
}

void Object::refreshActive() {
    const bool now = activeSelf_ && parentActive() && !destroying_;
    // A child looks only at its parent's cached flag, so an unchanged flag ends the walk here.
    if (now == activeInHierarchy_) return;
    // Stored before the callbacks, so a nested setActive() compares against the new state.
    activeInHierarchy_ = now;
    // Indexed loops: callbacks may add components and children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (now) {
            c->activate();
        } else {
            c->deactivate();
            // Tasks stop when their object is deactivated, not when a component is disabled.
            c->stopAllTasks();
        }
        // The nested refresh has already carried the newer state down; going on would send out the
        // outdated one.
        if (activeInHierarchy_ != now) return;  // a callback flipped this object again
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive();
}

void Object::setParent(Object* parent, bool keepWorldPlacement) {
    // A null parent is no change only for an object already in the world; a new one goes on to
    // become a root.
    if (parent == parent_ && (parent || inWorld_)) return;
    // Starts at the new parent itself, so an object is also refused as its own parent.
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return;  // a cycle would orphan the tree
    // Read while the old parent is still linked, because world values depend on the parent chain.
    const Vec3 position = transform_.position();
    const Quat rotation = transform_.rotation();
    const Vec3 scale = transform_.lossyScale();

    if (parent_) {
        std::erase(parent_->children_, this);
    } else if (inWorld_) {
        engine_.removeRoot(*this);
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        isTemplate_ = parent->isTemplate_;
    } else {
        engine_.addRoot(*this);
    }
    if (keepWorldPlacement) {
        transform_.setPosition(position);
        transform_.setRotation(rotation);
        Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 gives a local 3; under 0 there is no
        // quotient and 6 stays.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.setLocalScale({div(scale.x, parentScale.x), div(scale.y, parentScale.y),
                                  div(scale.z, parentScale.z)});
    } else {
        transform_.markDirty();
    }
    refreshActive();
}

int Object::siblingIndex() const {
    const std::span<Object* const> list =
        parent_ ? std::span<Object* const>(parent_->children_) : engine_.rootObjects();
    auto it = std::find(list.begin(), list.end(), this);
    // -1 for a parentless object that is not among the roots.
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Object::setSiblingIndex(int index) {
    if (!parent_ && engine_.rootHoles_ != 0) engine_.closeRootHoles();
    auto& list = parent_ ? parent_->children_ : engine_.roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The list is already one shorter: moving A to 2 in [A, B, C] inserts at the end of [B, C],
    // and 9 is clamped to the same place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    // The insertion shifted other roots too, and each must know its own slot.
    if (!parent_)
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->rootIndex_ = i;
}

bool Object::isChildOf(const Object& ancestor) const {
    for (const Object* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Object& Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

const Object& Object::root_() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

// Empty parts are skipped, so "/Pad//Key3" walks like "Pad/Key3". The first child of a name wins,
// and an empty path gives null, not this object.
Object* Object::find(std::string_view path) const {
    const Object* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Object* next = nullptr;
        for (Object* c : current->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<Object*>(current);
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component& Object::attach(std::unique_ptr<Component> component) {
    Component* c = component.release();
    // The constructor raises the same counter, so objects and components are counted together.
    ++engine_.made_;
    c->object_ = this;
    if (!c->type_) c->type_ = Registry::instance().find(typeid(*c));
    components_.push_back(c);
    // Comes last, so that callbacks find the owner and type set and the component in the list.
    if (activeInHierarchy_) c->activate();
    return *c;
}

}  // namespace eng
