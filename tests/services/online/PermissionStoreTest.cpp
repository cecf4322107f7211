/*
 * Checks that permission answers outlive the store object that took them, by writing with one
 * store and reading with a second one that stands for the next run. The stores share nothing but
 * the file at defaultPath(), which lies in the temporary data folder each test creates first. The
 * tests cover a normal round trip, damaged contents, a file that cannot be written, and a Set that
 * comes before any Load. In the damaged cases the rule is that an unreadable entry reads as
 * NotRequested, so the player can be asked again.
 */
#include "services/online/PermissionStore.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDataFolder.h"

namespace territory {
namespace {

// Writes the bytes exactly as given, replacing what was there. The stream is a temporary, so it is
// flushed and closed when the statement ends, and a Load on the next line sees the whole text.
void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(PermissionStore, EveryStatusSurvivesARestartAndTheFileLivesInTheDataFolder) {
    test::TempDataFolder folder;
    {
        PermissionStore store;
        store.Load();
        EXPECT_EQ(store.Get(kNotificationPermission), PermissionStatus::NotRequested);
        store.Set(kNotificationPermission, PermissionStatus::DeniedForGood);
        store.Set(kVibratePermission, PermissionStatus::Allowed);
        store.Set("some.other", PermissionStatus::Denied);
        // Changed again: the latest answer is the one kept.
        store.Set("some.other", PermissionStatus::Allowed);
    }
    EXPECT_EQ(PermissionStore::defaultPath().parent_path(), folder.path());
    // A fresh object has no memory of the answers above, so whatever it returns must have come
    // from the file. The first store is already destroyed by the end of its block.
    PermissionStore again;
    again.Load();
    EXPECT_EQ(again.Get(kNotificationPermission), PermissionStatus::DeniedForGood);
    EXPECT_EQ(again.Get(kVibratePermission), PermissionStatus::Allowed);
    EXPECT_EQ(again.Get("some.other"), PermissionStatus::Allowed);
    EXPECT_EQ(again.Get("never.asked"), PermissionStatus::NotRequested);
}

TEST(PermissionStore, ABrokenFileOrAnUnknownStatusCountsAsNeverAsked) {
    test::TempDataFolder folder;
    const struct {
        const char* bytes;
        PermissionStatus notification;
        PermissionStatus vibrate;
    } cases[] = {
        {"{\"android.permission.POST_NOTIFICATIONS\": \"Allow", PermissionStatus::NotRequested,
         PermissionStatus::NotRequested},
        {"[1, 2]", PermissionStatus::NotRequested, PermissionStatus::NotRequested},
        {"", PermissionStatus::NotRequested, PermissionStatus::NotRequested},
        // One bad entry spoils only itself.
        {R"({"android.permission.POST_NOTIFICATIONS": "Maybe", "android.permission.VIBRATE": "Allowed"})",
         PermissionStatus::NotRequested, PermissionStatus::Allowed},
        {R"({"android.permission.POST_NOTIFICATIONS": 3, "android.permission.VIBRATE": "Denied"})",
         PermissionStatus::NotRequested, PermissionStatus::Denied},
        // A dialog that was never answered is asked again.
        {R"({"android.permission.POST_NOTIFICATIONS": "RequestPending"})", PermissionStatus::NotRequested,
         PermissionStatus::NotRequested},
    };
    // The cases run in one folder and overwrite the same file, so each starts from its own bytes
    // and not from the file the previous round mended.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        writeFile(PermissionStore::defaultPath(), c.bytes);
        PermissionStore store;
        // Whatever Load prints about the bad file is captured and dropped to keep the test output
        // readable; the text itself is not checked here.
        testing::internal::CaptureStderr();
        store.Load();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.Get(kNotificationPermission), c.notification);
        EXPECT_EQ(store.Get(kVibratePermission), c.vibrate);
        // The store goes on working and mends the file with its next answer.
        store.Set(kNotificationPermission, PermissionStatus::Allowed);
        PermissionStore mended;
        mended.Load();
        EXPECT_EQ(mended.Get(kNotificationPermission), PermissionStatus::Allowed);
    }
}

TEST(PermissionStore, AFileThatCannotBeWrittenKeepsTheAnswerForTheRun) {
    test::TempDataFolder folder;
    // A folder where the file should be: the write fails.
    std::filesystem::create_directories(PermissionStore::defaultPath());
    PermissionStore store;
    testing::internal::CaptureStderr();
    store.Set(kNotificationPermission, PermissionStatus::Allowed);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Cannot write the permissions file"), std::string::npos);
    EXPECT_EQ(store.Get(kNotificationPermission), PermissionStatus::Allowed);
}

TEST(PermissionStore, AnAnswerStoredBeforeTheFileIsReadKeepsTheOthers) {
    test::TempDataFolder folder;
    {
        PermissionStore earlierRun;
        earlierRun.Set(kNotificationPermission, PermissionStatus::Denied);
    }
    // At start the vibrator is granted before anyone has read the file.
    PermissionStore store;
    // This store was never loaded, so Set has to take in the stored entries before it writes. If
    // it wrote only its own entry, the notification answer of the earlier run would be lost and
    // read back as NotRequested.
    store.Set(kVibratePermission, PermissionStatus::Allowed);
    PermissionStore again;
    again.Load();
    EXPECT_EQ(again.Get(kNotificationPermission), PermissionStatus::Denied);
    EXPECT_EQ(again.Get(kVibratePermission), PermissionStatus::Allowed);
}

}  // namespace
}  // namespace territory
