// Replaces the shared tuning constants for the life of the object and puts the defaults back
// afterwards, so a test that changes them cannot leak its numbers into the next one.
#pragma once

#include "world/GameNums.h"

namespace territory::test {

class ScopedConstants {
public:
    explicit ScopedConstants(const GameNums& nums) { GameNums::setInstance(nums); }
    ~ScopedConstants() { GameNums::setInstance(GameNums{}); }
    ScopedConstants(const ScopedConstants&) = delete;
    ScopedConstants& operator=(const ScopedConstants&) = delete;
};

}  // namespace territory::test
