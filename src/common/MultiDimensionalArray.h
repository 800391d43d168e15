#pragma once
// A row of elements whose length is fixed when the row is made (a chapter's playlist entries,
// a row of grid cells). Authored content may also fill `elements` directly.

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "src/common/NotSupportedError.h"

namespace TavroUtils::Common {

// `List` holds the elements: rows of scene objects use kept memory (KeptVector).
template <class T, class List = std::vector<T>>
class MultiDimensionalArray {
public:
    // Walks the elements through the indexer and reads Length() before every step, so it
    // follows whatever array `elements` holds at that moment.
    template <class Owner>
    class Enumerator {
    public:
        explicit Enumerator(Owner& owner) : owner_(&owner) {}

        decltype(auto) operator*() const { return (*owner_)[index_]; }
        Enumerator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(std::default_sentinel_t) const { return index_ >= owner_->Length(); }
        // Restarting is not offered: start a new enumeration with begin().
        [[noreturn]] void Reset() { throw NotSupportedError(); }

    private:
        Owner* owner_;
        int index_ = 0;
    };

    List elements;

    // `size` value-initialised elements; a negative size fails in std::vector (length_error).
    explicit MultiDimensionalArray(int size) : elements(static_cast<std::size_t>(size)) {}

    int Length() const { return static_cast<int>(elements.size()); }

    // std::out_of_range outside 0 to Length() - 1, reading and writing alike.
    typename List::reference operator[](int index) { return elements[checkedIndex(index)]; }
    typename List::const_reference operator[](int index) const {
        return elements[checkedIndex(index)];
    }

    Enumerator<MultiDimensionalArray> begin() { return Enumerator<MultiDimensionalArray>(*this); }
    Enumerator<const MultiDimensionalArray> begin() const {
        return Enumerator<const MultiDimensionalArray>(*this);
    }
    std::default_sentinel_t end() const { return {}; }

private:
    std::size_t checkedIndex(int index) const {
        if (index < 0 || index >= Length()) {
            throw std::out_of_range("Index was outside the bounds of the array.");
        }
        return static_cast<std::size_t>(index);
    }
};

}  // namespace TavroUtils::Common
