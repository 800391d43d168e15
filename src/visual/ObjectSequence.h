#pragma once
// An object whose child objects are alternatives of which one is shown: a digit, a sign,
// a pose. The index survives until changed; writing it through the setter clamps it to
// the last child with a warning, shows that child and raises CurrentChildChanged (on
// every write). An index changed without the setter (an animation, the scene file's
// "_currentChild") is picked up in the next frame, silently.
//
// `children` are the alternatives in order; when the scene lists none, the object's own
// child objects are used. `SavedComponents` holds one component per child, of the kind
// named by `NameOfComponentToSave`: listed in the scene, or collected from the children
// by type name when it wakes. The default kind, "Transform", is each child's placement.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/kept_blocks.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace TavroUtils::Visual {

class ObjectSequence : public eng::Component {
public:
    using CurrentChildDelegate = eng::Event<void(ObjectSequence&, std::uint32_t)>;

    eng::KeptVector<eng::Ref<eng::Object>> children;
    bool startRandom = false;
    std::string NameOfComponentToSave = "Transform";
    eng::KeptVector<eng::Ref<eng::Component>> SavedComponents;
    CurrentChildDelegate CurrentChildChanged;

    std::uint32_t CurrentChildIndex() const { return _currentChild; }
    void setCurrentChildIndex(std::uint32_t spriteIndex);
    // A negative index wraps to a large unsigned one, so it lands on the last child.
    void setCurrentChildIndex(int spriteIndex) {
        setCurrentChildIndex(static_cast<std::uint32_t>(spriteIndex));
    }
    void setRandomCurrentChildIndex();
    eng::Object* CurrentChild() const;

    template <class T>
    T* GetSavedComponentAt(int index);
    template <class T>
    T* GetCurrentSavedComponent() {
        return GetSavedComponentAt<T>(static_cast<int>(CurrentChildIndex()));
    }

    static void describe(eng::Describe<ObjectSequence>& d) {
        d.field("children", &ObjectSequence::children)
            .field("_currentChild", &ObjectSequence::_currentChild)
            .field("startRandom", &ObjectSequence::startRandom)
            .field("NameOfComponentToSave", &ObjectSequence::NameOfComponentToSave)
            .field("SavedComponents", &ObjectSequence::SavedComponents);
    }

protected:
    void awake() override;
    void start() override;
    void update() override { catchUp(); }

private:
    std::uint32_t count() const { return static_cast<std::uint32_t>(children.size()); }
    void draw(std::uint32_t index);
    void catchUp();
    // The index to read a saved component at, clamped with the warning.
    std::size_t savedIndex(int index) const;

    std::uint32_t _currentChild = 0;
    std::uint32_t _actualCurrentChild = 0;
};

template <class T>
T* ObjectSequence::GetSavedComponentAt(int index) {
    if (children.empty()) return nullptr;
    const std::size_t i = savedIndex(index);
    T* found = nullptr;
    if constexpr (std::is_same_v<T, eng::Transform>) {
        if (NameOfComponentToSave == "Transform" && children[i]) found = &children[i]->transform();
    } else if (i < SavedComponents.size()) {
        found = dynamic_cast<T*>(SavedComponents[i].get());
    }
    if (!found) eng::log::error("Type missmatch, returning null");
    return found;
}

}  // namespace TavroUtils::Visual
