// Analytics events and failed sign-ins, on both stores.
#include <gtest/gtest.h>

#include <vector>

#include "support/TestStores.h"

namespace territory::server::test {
namespace {

// These tests feed a store batches of events and timed failures and check the counts it returns as
// well as what it reads back later. Events go in through insertEvents and come out through
// eventsNamed, flattened to short strings by idsOf so that content and order are compared
// together. Failures are kept per scope string, and the clock is an argument, so no test waits.
// The exact lists and counts expected rely on a store that starts empty.
AnalyticsEvent event(const std::string& id, const std::string& name,
                     std::vector<std::pair<std::string, std::string>> params = {}) {
    // The fixed time needs more than 32 bits, so a store that narrowed it would fail the
    // comparison of clientTimeMs.
    return AnalyticsEvent{id, name, 1767225600123, std::move(params)};
}

// The installation is part of the string because two devices may send the same event id.
std::vector<std::string> idsOf(const std::vector<StoredEvent>& stored) {
    std::vector<std::string> ids;
    for (const auto& s : stored) ids.push_back(s.installation + "/" + s.event.id);
    return ids;
}

class AnalyticsTest : public EveryStoreTest {};

TEST_P(AnalyticsTest, AnEventSeenBeforeIsCountedAsADuplicateAndNotStoredAgain) {
    // e1 appears twice, so a duplicate inside one batch is tested as well as one from an earlier
    // batch.
    const std::vector<AnalyticsEvent> batch{event("e1", "level_start"), event("e2", "level_finished"),
                                            event("e1", "level_start")};
    struct Step {
        const char* installation;
        int accepted;
        int duplicates;
    };
    // The second call resends the whole batch, so all 3 are duplicates. device-b gets 2 accepted
    // again, as an id is only compared within its own installation.
    for (const Step& step : {Step{"device-a", 2, 1}, Step{"device-a", 0, 3}, Step{"device-b", 2, 1}}) {
        InsertResult result = store().insertEvents(step.installation, batch, 100);
        EXPECT_EQ(result.accepted, step.accepted) << step.installation;
        EXPECT_EQ(result.duplicates, step.duplicates) << step.installation;
    }
    EXPECT_EQ(idsOf(store().eventsNamed({"level_start", "level_finished"})),
              (std::vector<std::string>{"device-a/e1", "device-a/e2", "device-b/e1", "device-b/e2"}));
}

TEST_P(AnalyticsTest, EventsComeBackByNameOldestFirstWithEveryFieldAndTheirParamsInOrder) {
    // The keys are deliberately not in alphabetical order: a store that sorted them would fail.
    const std::vector<std::pair<std::string, std::string>> params{{"time_for_level", "84"}, {"level", "3"}, {"results", "win"}};
    store().insertEvents("device-a", {event("late", "level_finished", params)}, 300);
    store().insertEvents("device-b", {event("early", "level_finished"), event("other", "main_tap")}, 200);
    store().insertEvents("device-b", {event("started", "level_start")}, 300);

    auto stored = store().eventsNamed({"level_finished", "level_start"});
    // "late" is inserted first but received at 300, after "early" at 200. "started" ties with
    // "late" at 300 and follows it, and "other" is absent because its name was not asked for.
    EXPECT_EQ(idsOf(stored), (std::vector<std::string>{"device-b/early", "device-a/late", "device-b/started"}));
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1].event.name, "level_finished");
    EXPECT_EQ(stored[1].event.clientTimeMs, 1767225600123);
    EXPECT_EQ(stored[1].event.params, params);
    EXPECT_EQ(stored[1].receivedAt, 300);
    EXPECT_TRUE(stored[0].event.params.empty());

    // An empty list of names matches nothing, rather than everything.
    EXPECT_TRUE(store().eventsNamed({}).empty());
    EXPECT_TRUE(store().eventsNamed({"never_sent"}).empty());
}

TERRITORY_INSTANTIATE_FOR_EVERY_STORE(AnalyticsTest);

class SignInFailuresTest : public EveryStoreTest {};

TEST_P(SignInFailuresTest, FailuresAreCountedWithinTheirWindowPerScope) {
    constexpr UnixSeconds kWindow = 900;
    struct Step {
        UnixSeconds now;
        int countedSinceWindow;
    };
    // At 1000 the window starts at 100 (included), so the failure at 0 is out; at 1101 it starts at 201.
    for (const Step& step : {Step{0, 1}, Step{100, 2}, Step{200, 3}, Step{1000, 3}, Step{1101, 2}}) {
        // The count returned includes the failure just added.
        EXPECT_EQ(store().addSignInFailure("account:a@example.com", step.now, kWindow), step.countedSinceWindow)
            << "at " << step.now;
    }
    // The start is inclusive: from 1000 both 1000 and 1101 count, from 1001 only the latter.
    EXPECT_EQ(store().countSignInFailures("account:a@example.com", 1000), 2);
    EXPECT_EQ(store().countSignInFailures("account:a@example.com", 1001), 1);
    EXPECT_EQ(store().countSignInFailures("account:a@example.com", 0), 2) << "failures older than the window are forgotten";
    EXPECT_EQ(store().countSignInFailures("address:127.0.0.1", 0), 0);
}

TEST_P(SignInFailuresTest, ClearingForgetsOnlyThatScope) {
    for (UnixSeconds now : {10, 20}) {
        store().addSignInFailure("account:a@example.com", now, 900);
        store().addSignInFailure("address:127.0.0.1", now, 900);
    }
    store().clearSignInFailures("account:a@example.com");
    EXPECT_EQ(store().countSignInFailures("account:a@example.com", 0), 0);
    EXPECT_EQ(store().countSignInFailures("address:127.0.0.1", 0), 2);
    // The count restarts at 1, although 10 and 20 would still lie inside the window.
    EXPECT_EQ(store().addSignInFailure("account:a@example.com", 30, 900), 1);
}

TERRITORY_INSTANTIATE_FOR_EVERY_STORE(SignInFailuresTest);

}  // namespace
}  // namespace territory::server::test
