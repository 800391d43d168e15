/*
 * Turns a caught exception into one error line naming the handler, the component's type, its
 * object's path and the exception's own text.
 */
#include "engine/core/handler_failure.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {

void logHandlerFailure(const Component& component, std::string_view handler,
                       const std::exception& failure) {
    log::error(std::string(handler) + " of " + std::string(component.typeName()) + " on '" +
               component.object().path() + "' failed: " + failure.what());
}

}  // namespace eng
