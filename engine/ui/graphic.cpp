/*
 * Finds the RectTransform on the graphic's own object afresh at each call.
 */
#include "engine/ui/graphic.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

RectTransform* Graphic::rectTransform() const {
    return object().getComponent<RectTransform>();
}

}  // namespace eng::ui
