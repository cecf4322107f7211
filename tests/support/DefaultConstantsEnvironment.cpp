// Every test of the program runs on the built-in default constants, whatever the shipped
// constants file says, so tuning the game never changes what the tests expect.
#include <gtest/gtest.h>

#include "world/GameNums.h"

namespace {

class DefaultConstants : public ::testing::Environment {
public:
    void SetUp() override { territory::GameNums::setInstance(territory::GameNums{}); }
};

[[maybe_unused]] ::testing::Environment* const defaultConstants =
    ::testing::AddGlobalTestEnvironment(new DefaultConstants);

}  // namespace
