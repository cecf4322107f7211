/*
 * Joins the desktop permission service to its two screens, the dialog that asks and the device's
 * settings page, and plays the player's answers through real taps. An answer travels from the
 * screen through DesktopPermissions into the store, where a later start finds it again. The tests
 * also check that the dialog stands over the game's popups, that the settings page pauses the game
 * and what the back key does on each screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "screens/DeviceSettingsUI.h"
#include "screens/PermissionDialogUI.h"
#include "screens/PopupManager.h"
#include "services/online/DesktopPermissions.h"
#include "services/online/NotificationManager.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

// The first start on the desktop: the permission asked in the device's dialog over the game.
class PermissionScreensTest : public testing::Test, public test::MenuFixture {
protected:
    test::TempDataFolder data;
    PopupManager popups{ctx};
    PermissionDialogUI dialog{ctx};
    DeviceSettingsUI page{ctx};
    PermissionStore store;
    DesktopPermissions permissions{store};

    // The service reaches its screens through plain pointers, which is why both are declared
    // before it and outlive it.
    PermissionScreensTest() {
        permissions.dialog = &dialog;
        permissions.settingsPage = &page;
    }
    void press(std::string_view name) {
        // A failed assertion leaves only this helper, not the test that called it; the name in the
        // message tells which tap was missed.
        ASSERT_TRUE(tap(name)) << name;
        run(0.6f);
    }
};

TEST_F(PermissionScreensTest, TheFirstStartAsksInTheDevicesDialogOnceAndKeepsTheAnswer) {
    for (const char* button : {"Permission.Allow", "Permission.Deny"}) {
        SCOPED_TRACE(button);
        const bool allow = std::string(button) == "Permission.Allow";
        // The first pass leaves its answer on disk. Removing it before the new store is made turns
        // the second pass into a first start again.
        std::filesystem::remove(PermissionStore::defaultPath());
        PermissionStore freshStore;
        DesktopPermissions fresh{freshStore};
        fresh.dialog = &dialog;
        NotificationManager manager{fresh};
        std::vector<bool> told;
        manager.onPermitionCheckComplete = [&](bool v) { told.push_back(v); };
        // The manager notices the answer only by being updated, so it rides on the loop. The
        // callback refers to this pass's manager.
        loop.onLateUpdate([&](float) { manager.Update(); });
        run(0.3f);

        ASSERT_TRUE(dialog.shown());
        EXPECT_EQ(shown("Permission.Text")->text, "Allow notifications?");
        // Over the game's own popups, even one opened after it.
        popups.ShowPopup(PopupType::NoMoney, [] {}, nullptr, [] {});
        run(0.4f);
        // Both are on the screen, but only the dialog's button can be tapped, although the popup
        // was opened later.
        EXPECT_TRUE(shown("Permission.Allow")->interactable);
        EXPECT_FALSE(shown("Popup.Main")->interactable);
        EXPECT_TRUE(told.empty());

        press(button);
        EXPECT_FALSE(dialog.shown());
        EXPECT_EQ(manager.GetNotificationState(), allow);
        EXPECT_EQ(told, std::vector<bool>{allow});
        popups.HideActivePopup();
        run(0.5f);
        // A restart asks nothing.
        PermissionStore again;
        DesktopPermissions next{again};
        next.dialog = &dialog;
        next.Initialize();
        EXPECT_EQ(next.Status(kNotificationPermission), allow ? PermissionStatus::Allowed : PermissionStatus::Denied);
        // An empty callback takes the place of the one that refers to manager, which ends with
        // this pass.
        loop.onLateUpdate([](float) {});
    }
}

TEST_F(PermissionScreensTest, TheDevicePageShowsTheAppAndItsSwitchAndPausesTheGameWhileItShows) {
    std::vector<bool> pauses;
    permissions.onApplicationPause.connect([&](bool p) { pauses.push_back(p); });
    // The stored answer sets the page's switch, so it opens reading "on".
    store.Set(kNotificationPermission, PermissionStatus::Allowed);
    permissions.OpenNotificationSettings();
    run(0.1f);
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_EQ(shown("DeviceSettings.Title")->text, "Notifications");
    EXPECT_EQ(shown("DeviceSettings.AppName")->text, "Territory");
    EXPECT_EQ(shown("DeviceSettings.Notifications")->text, "on");
    press("DeviceSettings.Notifications");
    EXPECT_EQ(shown("DeviceSettings.Notifications")->text, "off");
    press("DeviceSettings.Back");
    // Opening the page sends true and leaving it sends false, one pause for the whole visit.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(shown("DeviceSettings.Title"), nullptr);
    // Switching off on the device page is stored as DeniedForGood, unlike a refusal in the dialog,
    // which gives Denied.
    EXPECT_EQ(store.Get(kNotificationPermission), PermissionStatus::DeniedForGood);
}

TEST_F(PermissionScreensTest, TheBackKeyLeavesThePageAndDismissingTheDialogRefuses) {
    // With nothing shown, both screens return false: they did not use the key.
    EXPECT_FALSE(page.BackPressed());
    EXPECT_FALSE(dialog.BackPressed());
    permissions.Request(kNotificationPermission);
    // Dismissing the dialog counts as an answer, so the request does not stay open.
    ASSERT_TRUE(dialog.BackPressed());
    EXPECT_EQ(permissions.Status(kNotificationPermission), PermissionStatus::Denied);

    permissions.OpenNotificationSettings();
    press("DeviceSettings.Notifications");
    ASSERT_TRUE(page.BackPressed());
    EXPECT_FALSE(page.shown());
    // The refusal left the switch off, so the one tap turned it on, and leaving by the back key
    // keeps that change.
    EXPECT_EQ(store.Get(kNotificationPermission), PermissionStatus::Allowed);
}

}  // namespace
}  // namespace territory
