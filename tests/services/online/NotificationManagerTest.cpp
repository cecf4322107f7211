/*
 * Plays the notification permission through from question to stored answer. The manager asks the
 * desktop permission service, a fake dialog or settings page stands in for the user, and the
 * result comes back through a bool callback, the manager's state and the permission file. Frames
 * are Update calls made by hand, so a test decides what happens between two of them. Coming back
 * from the settings page needs no frame, because the manager is given the service's pause signal.
 */
#include "services/online/NotificationManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "OnlineTestSupport.h"
#include "services/online/DesktopPermissions.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

// A fresh data folder, the desktop permission service with its dialog and page, and the manager
// listening to the service's pause signal.
class NotificationManagerTest : public testing::Test {
protected:
    // Stays first: members are built in this order and destroyed in reverse, so the temporary
    // folder is there before the store and goes away after it.
    test::TempDataFolder folder;
    PermissionStore store;
    DesktopPermissions platform{store};
    test::FakePermissionDialog dialog;
    test::FakeSettingsPage page;
    // Empty until start(), so a test can change the platform first, and can end the manager early
    // with reset().
    std::optional<NotificationManager> manager;
    // Every value a recorded callback received, in order; its size shows how often the callbacks
    // ran.
    std::vector<bool> told;

    void SetUp() override {
        platform.dialog = &dialog;
        platform.settingsPage = &page;
    }
    void start() { manager.emplace(platform, &platform.onApplicationPause); }
    // Frames of the game: the first one runs the first check.
    void frames(int n) {
        // Needs start() first, since the optional is dereferenced unchecked.
        for (int i = 0; i < n; ++i) manager->Update();
    }
    // Each function made here appends to the same list, so the answers of several checks add up,
    // as in {false, false}.
    std::function<void(bool)> record() {
        return [this](bool v) { told.push_back(v); };
    }
    // What the permission file says after a restart.
    PermissionStatus stored() {
        // A second store that loads for itself shows what was written to disk, not what the
        // fixture's store holds in memory.
        PermissionStore again;
        again.Load();
        return again.Get(kNotificationPermission);
    }
};

TEST(NotificationFirstStart, AsksOnceAndTheAnswerSticks) {
    for (const bool allow : {true, false}) {
        SCOPED_TRACE(allow ? "allow" : "deny");
        test::TempDataFolder folder;
        // Outlives the inner block, so its count spans both starts: 1 after the first, and still 1
        // after the second.
        test::FakePermissionDialog dialog;
        std::vector<bool> told;
        {
            PermissionStore store;
            DesktopPermissions platform{store};
            platform.dialog = &dialog;
            NotificationManager manager{platform, &platform.onApplicationPause};
            manager.onPermitionCheckComplete = [&](bool v) { told.push_back(v); };
            EXPECT_TRUE(manager.GetNotificationState());  // nothing known yet
            EXPECT_EQ(dialog.shown, 0);                    // not before the first frame has run

            // The log lines checked below go to stderr; the capture lasts until GetCapturedStderr.
            testing::internal::CaptureStderr();
            manager.Update();
            ASSERT_EQ(dialog.shown, 1);
            EXPECT_EQ(dialog.question, "Allow notifications?");
            EXPECT_EQ(platform.Status(kNotificationPermission), PermissionStatus::RequestPending);
            for (int i = 0; i < 5; ++i) manager.Update();  // the dialog waits for the user
            EXPECT_TRUE(told.empty());
            dialog.press(allow);
            manager.Update();
            const std::string log = testing::internal::GetCapturedStderr();

            EXPECT_EQ(manager.GetNotificationState(), allow);
            EXPECT_EQ(told, std::vector<bool>{allow});
            EXPECT_NE(log.find("CheckNotificationPermition"), std::string::npos);
            EXPECT_NE(log.find("PermissionStatus NotRequested"), std::string::npos);
            EXPECT_NE(log.find(std::string("AndroidNotification ") + (allow ? "True" : "False")), std::string::npos);
            // The callback reports once per check, not once per frame.
            for (int i = 0; i < 10; ++i) manager.Update();
            EXPECT_EQ(told.size(), 1u);
        }
        // The next start reads the answer from the data folder without asking.
        PermissionStore store;
        DesktopPermissions platform{store};
        platform.dialog = &dialog;
        // No pause signal and no frames this time: a check with a stored answer calls back before
        // it returns.
        NotificationManager next{platform};
        std::vector<bool> nextTold;
        next.CheckNotificationPermition([&](bool v) { nextTold.push_back(v); });
        EXPECT_EQ(dialog.shown, 1);
        EXPECT_EQ(store.Get(kNotificationPermission), allow ? PermissionStatus::Allowed : PermissionStatus::Denied);
        EXPECT_EQ(next.GetNotificationState(), allow);
        EXPECT_EQ(nextTold, std::vector<bool>{allow});
    }
}

TEST_F(NotificationManagerTest, AllowedOnTheSettingsPageAfterADenialReportsTrueOnComingBack) {
    start();
    frames(1);
    dialog.press(false);
    frames(1);
    ASSERT_FALSE(manager->GetNotificationState());

    manager->OpenDeviceNotificationSettings(record());
    EXPECT_TRUE(manager->openDeviceSettings);
    ASSERT_EQ(page.shown, 1);
    EXPECT_EQ(page.appName, "Territory");
    EXPECT_FALSE(page.switchOn);
    frames(3);
    EXPECT_TRUE(told.empty());  // still on the page

    // Set before back(), which takes the switch as it stands and reports within the call.
    page.switchOn = true;
    page.back();
    EXPECT_FALSE(manager->openDeviceSettings);
    EXPECT_TRUE(manager->GetNotificationState());
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_EQ(dialog.shown, 1);  // coming back asks nothing
    EXPECT_EQ(stored(), PermissionStatus::Allowed);
}

TEST_F(NotificationManagerTest, LeavingTheSwitchOffOnThePageReportsFalseAndIsNotAskedAgain) {
    start();
    frames(1);
    dialog.press(true);
    // Written straight to the store, so the page opens with the switch off although the dialog was
    // answered with allow.
    store.Set(kNotificationPermission, PermissionStatus::Denied);  // turned off since
    manager->OpenDeviceNotificationSettings(record());
    page.back();
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_FALSE(manager->GetNotificationState());
    // A denied permission is answered at once with a second false, and the dialog count stays at
    // 1.
    manager->CheckNotificationPermition(record());
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(told, (std::vector<bool>{false, false}));
}

TEST_F(NotificationManagerTest, PausingAndResumingWithoutTheSettingsPageDoesNothing) {
    start();
    frames(1);
    dialog.press(false);
    frames(1);
    // Attached after the first check has finished, so anything recorded would come from the pause
    // calls.
    manager->onPermitionCheckComplete = record();
    // The store now disagrees with the manager's false; a resume that read it again would turn the
    // state to true.
    store.Set(kNotificationPermission, PermissionStatus::Allowed);  // whatever the device says now

    platform.onApplicationPause(true);
    platform.onApplicationPause(false);
    // The direct call must be as harmless as the signal while openDeviceSettings is not set.
    manager->OnApplicationPause(false);
    frames(3);
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(manager->GetNotificationState());
    EXPECT_EQ(dialog.shown, 1);
}

// The manager stops asking after one denial, but the platform allows a second question. Refusing
// that one stores DeniedForGood, so the third request leaves the count at 2.
TEST_F(NotificationManagerTest, ASecondRefusalInTheDialogIsForGood) {
    start();
    frames(1);
    dialog.press(false);
    manager->CheckNotificationPermition(record());  // denied: no dialog
    EXPECT_EQ(dialog.shown, 1);
    platform.Request(kNotificationPermission);  // the platform may still ask once more
    ASSERT_EQ(dialog.shown, 2);
    dialog.press(false);
    EXPECT_EQ(stored(), PermissionStatus::DeniedForGood);
    platform.Request(kNotificationPermission);
    EXPECT_EQ(dialog.shown, 2);
}

TEST_F(NotificationManagerTest, WithoutADialogToShowNotificationsCountAsNotPermitted) {
    platform.dialog = nullptr;
    start();
    manager->onPermitionCheckComplete = record();
    testing::internal::CaptureStderr();
    frames(1);
    // Ends the capture and drops the text; it only keeps the log out of the test output.
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(manager->GetNotificationState());
    EXPECT_EQ(told, std::vector<bool>{false});
    // Never asked: a later start with a dialog asks.
    EXPECT_EQ(stored(), PermissionStatus::NotRequested);
}

TEST_F(NotificationManagerTest, OnlyTheFirstManagerIsTheInstance) {
    start();
    NotificationManager second{platform, &platform.onApplicationPause};
    EXPECT_EQ(NotificationManager::Instance, &*manager);
    // An Update on a manager that is not the instance starts no check, so no dialog appears.
    second.Update();
    EXPECT_EQ(dialog.shown, 0);
    // The second manager is still alive here, yet it does not take over: Instance becomes null.
    manager.reset();
    EXPECT_EQ(NotificationManager::Instance, nullptr);
}

}  // namespace
}  // namespace territory
