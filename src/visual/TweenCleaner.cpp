/*
 * Subscribes to its own Done at wake; the handler ignores the object passed and has this one
 * destroyed.
 */
#include "src/visual/TweenCleaner.h"

#include "engine/core/engine.h"

namespace TavroUtils::Visual {

void TweenCleaner::awake() {
    Done.add(*this, [this](eng::Object&) { startTask(removeAtEndOfFrame()); });
}

eng::Task TweenCleaner::removeAtEndOfFrame() {
    co_await eng::endOfFrame();
    eng::destroy(object());
}

}  // namespace TavroUtils::Visual

ENG_COMPONENT(TavroUtils::Visual::TweenCleaner);
