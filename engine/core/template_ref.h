#pragma once
// A reference to a template: an inert object tree that is only ever copied. Scene files
// name a template file ("templates/Star.json") or a template of the same scene file
// ({ "template": "Star" }).

#include "engine/core/ref.h"

namespace eng {

class Object;

class Template {
public:
    Template() = default;
    explicit Template(Object* root);
    Object* root() const { return root_.get(); }
    explicit operator bool() const { return root_.get() != nullptr; }
    bool operator==(const Template& o) const { return root() == o.root(); }

private:
    Ref<Object> root_;
};

}  // namespace eng
