/*
 * Calls a described method once its argument is known to fit. callMethod leaves both the test and
 * the warning to checkArgument, so a refused call is logged there once.
 */
#include "engine/core/call_method.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {

bool checkArgument(const Component& target, const MethodInfo& method,
                   const CallArgument& argument) {
    if (argument.fits(method.argument)) return true;
    log::warning("Cannot call " + std::string(target.typeName()) + "." + method.name + " on '" +
                 target.object().path() + "': it takes " +
                 std::string(argumentKindName(method.argument)) + " and was given " +
                 std::string(argumentKindName(argument.kind())));
    return false;
}

bool callMethod(Component& target, const MethodInfo& method, const CallArgument& argument) {
    if (!checkArgument(target, method, argument)) return false;
    // Only the argument was checked: `method` must belong to the type of `target`, which is the
    // caller's part.
    method.call(&target, argument);
    return true;
}

}  // namespace eng
