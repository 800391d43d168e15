/*
 * Wraps the root of an object tree in a reference without copying the tree.
 */
#include "engine/core/template_ref.h"

#include "engine/core/object.h"

namespace eng {

Template::Template(Object* root) : root_(root) {}

}  // namespace eng
