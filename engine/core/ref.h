#pragma once
// Checked lifetimes. Every object, component and asset is Tracked: it owns a small life
// block that outlives it while handles point at it. A Ref reads as empty once its target
// is gone, so a handle never dangles. Main thread only: the counts are not atomic.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/core/kept_blocks.h"

namespace eng {

struct LifeBlock {
    std::uint32_t handles = 0;
    bool alive = true;

    // Every object and component has one: kept for reuse (kept_blocks.h).
    static void* operator new(std::size_t size) { return allocateKept(size); }
    static void operator delete(void* block, std::size_t size) noexcept { freeKept(block, size); }
};

// Out of line on purpose: with the delete in sight of every inlined handle, GCC takes two
// handles of one block for a use after free.
void freeLifeBlock(LifeBlock* block);

class Tracked {
public:
    Tracked() : life_(new LifeBlock) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { markDead(); }

    bool isAlive() const { return life_ && life_->alive; }
    LifeBlock* lifeBlock() const { return life_; }

protected:
    // Ends every handle's view of this target now, before the memory goes.
    void markDead() {
        if (!life_) return;
        life_->alive = false;
        if (life_->handles == 0) delete life_;
        life_ = nullptr;
    }

private:
    LifeBlock* life_;
};

// A weak, checked handle to a Tracked target (an Object, a Component or an asset).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    Ref(const Ref& o) { acquire(o.ptr_, o.life_); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        acquire(o.get(), o.get() ? o.get()->lifeBlock() : nullptr);
    }
    Ref& operator=(const Ref& o) {
        if (this != &o) {
            T* p = o.ptr_;
            LifeBlock* l = o.life_;
            if (l) ++l->handles;  // keep o's block alive while ours is released
            release();
            ptr_ = p;
            life_ = l;
        }
        return *this;
    }
    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }
    ~Ref() { release(); }

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    // True when this handle was set and its target has since been destroyed.
    bool isDestroyed() const { return life_ && !life_->alive; }

    void reset(T* target = nullptr) {
        release();
        if (target) acquire(target, target->lifeBlock());
    }

private:
    void acquire(T* p, LifeBlock* l) {
        ptr_ = l ? p : nullptr;
        life_ = l;
        if (l) ++l->handles;
    }
    void release() {
        LifeBlock* l = std::exchange(life_, nullptr);
        ptr_ = nullptr;
        if (l && --l->handles == 0 && !l->alive) freeLifeBlock(l);
    }

    T* ptr_ = nullptr;
    LifeBlock* life_ = nullptr;
};

}  // namespace eng
