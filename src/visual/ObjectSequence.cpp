/*
 * Shows one child by switching all of them off and the chosen one on. Two copies of the index
 * drive this: _currentChild is the wanted one, _actualCurrentChild the one last applied. The
 * setter writes both and raises the event, while catchUp compares them each frame to notice writes
 * that went around the setter.
 */
#include "src/visual/ObjectSequence.h"

#include "engine/core/random.h"

namespace TavroUtils::Visual {

ENG_COMPONENT(ObjectSequence);

void ObjectSequence::awake() {
    if (children.empty())
        for (eng::Object* child : object().children()) children.emplace_back(child);
    // "Transform" needs no list, as GetSavedComponentAt reads it straight from the child.
    if (SavedComponents.empty() && NameOfComponentToSave != "Transform") {
        for (const eng::Ref<eng::Object>& child : children) {
            eng::Component* match = nullptr;
            if (child)
                for (eng::Component* c : child->components())
                    if (c->typeName() == NameOfComponentToSave) {
                        match = c;
                        break;
                    }
            // A child without a match still adds a null entry, which keeps the positions in step
            // with children.
            SavedComponents.emplace_back(match);
        }
    }
}

void ObjectSequence::start() {
    catchUp();
    if (startRandom) setRandomCurrentChildIndex();
    // Needed for index 0: both copies start at 0, so catchUp returns without drawing and every
    // child would keep its scene state.
    draw(_currentChild);
}

void ObjectSequence::setCurrentChildIndex(std::uint32_t spriteIndex) {
    if (count() > 0 && spriteIndex >= count()) {
        eng::log::warning("Cannot set current sprite index to " + std::to_string(spriteIndex) +
                          ", using " + std::to_string(count() - 1) + " instead!");
        spriteIndex = count() - 1;
    }
    _currentChild = _actualCurrentChild = spriteIndex;
    draw(spriteIndex);
    CurrentChildChanged.raise(*this, spriteIndex);
}

void ObjectSequence::setRandomCurrentChildIndex() {
    setCurrentChildIndex(eng::random().range(0, static_cast<int>(count()) - 1));
}

eng::Object* ObjectSequence::CurrentChild() const {
    // An index written around the setter may lie past the end until catchUp clamps it; that reads
    // as null.
    return _currentChild < count() ? children[_currentChild].get() : nullptr;
}

void ObjectSequence::draw(std::uint32_t index) {
    for (const eng::Ref<eng::Object>& child : children)
        if (child) child->setActive(false);
    if (index < count() && children[index]) children[index]->setActive(true);
}

void ObjectSequence::catchUp() {
    if (_currentChild == _actualCurrentChild) return;
    // With 3 children, a written 5 becomes 2.
    if (count() > 0 && _currentChild >= count()) _currentChild = count() - 1;
    draw(_currentChild);
    _actualCurrentChild = _currentChild;
}

// Callers must rule out empty children first, as count() - 1 would wrap to a huge index.
std::size_t ObjectSequence::savedIndex(int index) const {
    // A negative index is as far past the end as a huge one.
    if (index < 0 || static_cast<std::uint32_t>(index) >= count()) {
        eng::log::warning("Cannot get saved compoment " + std::to_string(index) + ", using " +
                          std::to_string(count() - 1) + " instead!");
        return count() - 1;
    }
    return static_cast<std::size_t>(index);
}

}  // namespace TavroUtils::Visual
