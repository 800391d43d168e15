#pragma once
// Static operations on arrays and lists (both std::vector): comparisons, text forms, and
// in-place shuffles that can be replayed on a parallel collection.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/random.h"

namespace TavroUtils::Common {

class ArrayUtils {
public:
    ArrayUtils() = delete;

    // The swap targets of the most recent shuffle, whatever its element type; empty before the
    // first one. Replays read it and leave it as it is, so several collections can follow one
    // shuffle.
    static std::optional<std::vector<int>> lastOrder;

    template <class T>
    static void randomize(std::vector<T>& arrToRandomize) {
        shuffle(arrToRandomize);
    }
    template <class T>
    static void randomizeList(std::vector<T>& listToRandomize) {
        shuffle(listToRandomize);
    }
    // Applies the recorded shuffle again. std::logic_error before any shuffle,
    // std::invalid_argument for another length; the collection is then unchanged.
    template <class T>
    static void randomizeSameOrder(std::vector<T>& arrToRandomize) {
        replay(arrToRandomize, "You need to use randomize first to use randomizeSameOrder!",
               "The given array needs to be same length as previously randomized array!");
    }
    template <class T>
    static void randomizeListSameOrder(std::vector<T>& listToRandomize) {
        replay(listToRandomize, "You need to use randomize first to use randomizeListSameOrder!",
               "The given list needs to be same length as previously randomized list!");
    }

    // Same length and every element of array1 occurs somewhere in array2; counts are not
    // compared, so [1, 1, 2] and [1, 2, 2] match.
    template <class T>
    static bool compareArrays(const std::vector<T>& array1, const std::vector<T>& array2) {
        return array1.size() == array2.size() &&
               std::all_of(array1.begin(), array1.end(),
                           [&](const T& item) { return contains(array2, item); });
    }
    template <class T>
    static bool compareOrderedArrays(const std::vector<T>& array1, const std::vector<T>& array2) {
        return array1 == array2;
    }
    template <class T>
    static bool hasDuplicates(const std::vector<T>& array) {
        for (std::size_t i = 0; i < array.size(); ++i) {
            for (std::size_t j = i + 1; j < array.size(); ++j) {
                if (array[i] == array[j]) return true;
            }
        }
        return false;
    }
    // The elements of array1 that occur in array2, in the order of array1, repeats included.
    template <class T>
    static std::vector<T> getCommonElements(const std::vector<T>& array1,
                                            const std::vector<T>& array2) {
        std::vector<T> common;
        std::copy_if(array1.begin(), array1.end(), std::back_inserter(common),
                     [&](const T& item) { return contains(array2, item); });
        return common;
    }

    template <class T>
    static std::string ArrayToString(const std::vector<T>& array) {
        return ArrayToString(array, ",");
    }
    template <class T>
    static std::string ArrayToString(const std::vector<T>& array, const std::string& separator) {
        std::string text;
        for (std::size_t i = 0; i < array.size(); ++i) {
            if (i > 0) text += separator;
            text += toText(array[i]);
        }
        return text;
    }
    // Log the elements, joined by ",", as an information message.
    template <class T>
    static void printArray(const std::vector<T>& arrToPrint) {
        eng::log::info(ArrayToString(arrToPrint));
    }
    template <class T>
    static void printList(const std::vector<T>& arrToPrint) {
        eng::log::info(ArrayToString(arrToPrint));
    }

    template <class T>
    static std::vector<T> Concat(const std::vector<T>& array1, const std::vector<T>& array2) {
        std::vector<T> joined(array1);
        joined.insert(joined.end(), array2.begin(), array2.end());
        return joined;
    }

private:
    // Every position swaps with one drawn from the whole collection, in ascending order.
    template <class T>
    static void shuffle(std::vector<T>& items) {
        const int count = static_cast<int>(items.size());
        // Written in place: games shuffle on taps, and the order keeps its room.
        std::vector<int>& order = lastOrder ? *lastOrder : lastOrder.emplace();
        order.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            order[i] = eng::random().range(0, count - 1);
            swapAt(items, i, order[i]);
        }
    }

    template <class T>
    static void replay(std::vector<T>& items, const char* notShuffled, const char* wrongLength) {
        if (!lastOrder) throw std::logic_error(notShuffled);
        if (items.size() != lastOrder->size()) throw std::invalid_argument(wrongLength);
        for (std::size_t i = 0; i < items.size(); ++i) swapAt(items, i, (*lastOrder)[i]);
    }

    // Checked, because lastOrder is public and may have been written by a caller.
    template <class T>
    static void swapAt(std::vector<T>& items, std::size_t i, int j) {
        using std::swap;
        swap(items.at(i), items.at(static_cast<std::size_t>(j)));
    }

    template <class T>
    static bool contains(const std::vector<T>& items, const T& item) {
        return std::find(items.begin(), items.end(), item) != items.end();
    }

    // Strings as they are, floating point in its shortest round-trip form, anything else
    // through its stream output.
    template <class T>
    static std::string toText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            char buffer[64];
            const auto end = eng::toChars(buffer, buffer + sizeof buffer, value).ptr;
            return std::string(buffer, end);
        } else {
            std::ostringstream text;
            text << std::boolalpha << value;
            return text.str();
        }
    }
};

}  // namespace TavroUtils::Common
