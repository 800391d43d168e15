#pragma once
// A rule that lets a Randomizer refuse numbers, for example those already drawn.

namespace TavroUtils::GameUtil {

template <typename T>
class IRandomizerRule {
public:
    virtual ~IRandomizerRule() = default;

    // Whether the rule refuses arg now.
    virtual bool IsBlocked(T arg) const = 0;
    // Records that arg was drawn.
    virtual void addBlock(T arg) = 0;
    // Takes back a recorded draw.
    virtual void removeBlock(T arg) = 0;
    virtual T getLastBlock() const = 0;
    // Whether a draw can still succeed.
    virtual bool hasNumbersLeft() const = 0;
    virtual int getNumbersLeft() const = 0;
    // Forgets all recorded draws.
    virtual void Reset() = 0;
};

}  // namespace TavroUtils::GameUtil
