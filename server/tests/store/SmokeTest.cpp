/*
 * Checks only that a store of each kind answers a ping.
 */
#include "support/TestStores.h"
namespace territory::server::test {
class Smoke : public EveryStoreTest {};
TEST_P(Smoke, Pings) { EXPECT_TRUE(store().ping()); }
TERRITORY_INSTANTIATE_FOR_EVERY_STORE(Smoke);
}
