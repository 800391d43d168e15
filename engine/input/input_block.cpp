/*
 * Ends and transfers holds by id: releasing erases the matching entry from the shared list if that
 * list still exists, and id zero marks a handle holding nothing.
 */
#include "engine/input/input_block.h"

#include <algorithm>
#include <utility>

namespace eng {

InputBlock& InputBlock::operator=(InputBlock&& other) noexcept {
    if (this != &other) {
        release();
        list_ = std::move(other.list_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void InputBlock::release() {
    if (id_ == 0) return;
    if (auto list = list_.lock())
        std::erase_if(list->held, [this](const InputBlockList::Entry& e) { return e.id == id_; });
    id_ = 0;
    list_.reset();
}

}  // namespace eng
