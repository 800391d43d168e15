#pragma once
// A hold on the world's pointer input. While any block is held, presses, taps and hover
// reach no listening object of the world; UI controls still take the pointer (a dialog
// that covers the screen is UI itself). A block may spare one part of the world (an
// object and what lies under it): a game that waits holds its pieces, not its frame's
// close button. A block that also holds the keys (a scene load,
// whose screen belongs to no one yet) keeps key presses from everyone until it goes. Whoever covers
// or pauses the screen holds a block and lets it go, or drops it with itself:
//
//   block_ = Input::of(engine).block("message box");  // a member: released with its holder
//   block_.release();
//
// A block outliving the input it was taken from is released as a no-op.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

class Object;

// The blocks held now, by id; shared with the blocks so that they can outlive it.
struct InputBlockList {
    struct Entry {
        std::uint64_t id;
        std::string reason;
        bool keys;
        // Reached by the pointer all the same, with what lies under it; none when empty
        // (also once the object is gone).
        Ref<Object> spared;
    };
    std::vector<Entry> held;
    std::uint64_t nextId = 1;
};

class InputBlock {
public:
    InputBlock() = default;
    InputBlock(std::weak_ptr<InputBlockList> list, std::uint64_t id)
        : list_(std::move(list)), id_(id) {}
    InputBlock(InputBlock&& other) noexcept { *this = std::move(other); }
    InputBlock& operator=(InputBlock&& other) noexcept;
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;
    ~InputBlock() { release(); }

    void release();
    bool held() const { return id_ != 0 && !list_.expired(); }

private:
    std::weak_ptr<InputBlockList> list_;
    std::uint64_t id_ = 0;
};

}  // namespace eng
