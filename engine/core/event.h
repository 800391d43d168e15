#pragma once
// Multicast events held by the object that raises them.
//
//   Event<void(Object&, int)> Changed;
//   Changed.add(this, &Listener::onChanged);     // removable the same way
//   Changed.remove(this, &Listener::onChanged);
//   auto token = Changed.add([](Object&, int) { ... });  // lambdas: removed by token
//   auto t2 = Changed.add(*component, [](Object&, int) { ... });  // dropped with component
//
// Raising is synchronous and happens only when there are listeners. Listeners added while
// the event is being raised are called from the next raise on; listeners removed while it
// is being raised are not called again. A listener whose owner (a Tracked target: an
// object or component) was destroyed is dropped.

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/kept_blocks.h"
#include "engine/core/ref.h"

namespace eng {

template <class Signature>
class Event;

template <class... Args>
class Event<void(Args...)> {
public:
    using Token = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class C>
    void add(C* object, void (C::*method)(Args...)) {
        Listener l;
        // Called through the stored object and method: a function object holding both would
        // not fit std::function's own room, and every listener added would allocate.
        l.call = [](const Listener& self, Args... args) {
            void (C::*m)(Args...);
            std::memcpy(&m, self.method.data(), sizeof m);
            (static_cast<C*>(const_cast<void*>(self.object))->*m)(args...);
        };
        l.object = object;
        l.method = methodKey(method);
        if constexpr (std::is_base_of_v<Tracked, C>) l.owner = Ref<Tracked>(object);
        push(std::move(l));
    }

    // Removes the most recently added listener with this object and method.
    template <class C>
    void remove(C* object, void (C::*method)(Args...)) {
        auto key = methodKey(method);
        for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
            if (!it->removed && it->object == object && it->method == key) {
                drop(*it);
                return;
            }
        }
    }

    template <class F>
    Token add(F&& fn) {
        Listener l;
        l.fn = std::forward<F>(fn);
        return push(std::move(l));
    }

    // A lambda listener that goes away with its owner.
    template <class F>
    Token add(Tracked& owner, F&& fn) {
        Listener l;
        l.fn = std::forward<F>(fn);
        l.owner = Ref<Tracked>(&owner);
        l.owned = true;
        return push(std::move(l));
    }

    void remove(Token token) {
        for (Listener& l : listeners_) {
            if (!l.removed && l.token == token) {
                drop(l);  // may compact the list: stop looking at it
                return;
            }
        }
    }

    void clear() {
        for (Listener& l : listeners_) l.removed = true;
        if (raising_ == 0) compact();
    }

    bool hasListeners() const {
        for (const Listener& l : listeners_)
            if (isLive(l)) return true;
        return false;
    }

    int listenerCount() const {
        int n = 0;
        for (const Listener& l : listeners_) n += isLive(l) ? 1 : 0;
        return n;
    }

    void raise(Args... args) {
        if (listeners_.empty()) return;
        ++raising_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!isLive(listeners_[i])) continue;
            // A deque keeps references valid while a listener adds to the list.
            const Listener& l = listeners_[i];
            if (l.call)
                l.call(l, args...);
            else
                l.fn(args...);
        }
        --raising_;
        if (raising_ == 0) compact();
    }

    void operator()(Args... args) { raise(args...); }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Listener {
        void (*call)(const Listener&, Args...) = nullptr;  // a method listener
        std::function<void(Args...)> fn;                   // any other
        const void* object = nullptr;
        MethodKey method{};
        Ref<Tracked> owner;
        bool owned = false;
        bool removed = false;
        Token token = 0;
    };

    template <class M>
    static MethodKey methodKey(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    static bool isLive(const Listener& l) {
        if (l.removed) return false;
        if ((l.owned || l.owner.isDestroyed()) && !l.owner) return false;
        return true;
    }

    Token push(Listener l) {
        l.token = ++nextToken_;
        if (raising_ == 0) compact();
        listeners_.push_back(std::move(l));
        return nextToken_;
    }

    void drop(Listener& l) {
        l.removed = true;
        if (raising_ == 0) compact();
    }

    void compact() {
        std::erase_if(listeners_, [](const Listener& l) { return !isLive(l); });
    }

    // Kept blocks: objects with events are made and destroyed again and again.
    std::deque<Listener, KeptAllocator<Listener>> listeners_;
    int raising_ = 0;
    Token nextToken_ = 0;
};

}  // namespace eng
