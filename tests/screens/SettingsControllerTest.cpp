#include "screens/SettingsController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "meta/UserDataManager.h"
#include "screens/DeviceSettingsUI.h"
#include "screens/PopupManager.h"
#include "services/VibrationManager.h"
#include "services/online/DesktopPermissions.h"
#include "services/online/NotificationManager.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

// Counts the vibrations that reach the device, whatever their type, so a test can tell whether
// VibrationManager let one through.
class RecordingVibrator final : public IVibrator {
public:
    int done = 0;
    void Vibrate(VibrationType) override { ++done; }
};

// The settings as the main scene has them: the record, the popups, the vibration and the desktop's
// notification permission with its settings page.
class SettingsTest : public testing::Test, public test::MenuFixture {
protected:
    test::TempDataFolder data;
    // Optional so that a test can destroy the record and build a new one in its place, as a
    // restart would. It is declared after the data folder, which is therefore built first and
    // destroyed last.
    std::optional<UserDataManager> user{std::in_place, false};
    PopupManager popups{ctx};
    PermissionStore store;
    DesktopPermissions permissions{store};
    DeviceSettingsUI devicePage{ctx};
    NotificationManager notifications{permissions, &permissions.onApplicationPause};
    RecordingVibrator device;
    // Hides the quiet vibrator of the same name in MenuFixture. The screen context still holds
    // that one, so press effects of the interface never add to the count in device.
    VibrationManager vibration{device, &permissions};
    std::vector<std::string> opened;
    // Addresses to open are collected in a list instead of being handed to a browser.
    SettingsUI settingsUI{ctx, [this](const std::string& url) { opened.push_back(url); },
                          std::string("https://example.com/privacy")};
    SettingsController settings{settingsUI, audio, &popups, &vibration, &notifications};

    SettingsTest() { permissions.settingsPage = &devicePage; }

    // The device's answer so far, as the first check would leave it.
    void permit(bool allowed) {
        // The store must hold the answer before the check below, which is what brings the
        // notification manager up to date with it.
        store.Set(kNotificationPermission, allowed ? PermissionStatus::Allowed : PermissionStatus::Denied);
        notifications.CheckNotificationPermition(nullptr);
    }
    void open() {
        settings.Init();
        settings.Show(nullptr);
        // Longer than the 0.25 seconds after which the panel is expected to be fully opaque.
        run(0.3f);
    }
    // Gives a copy of the text, so results of several calls can be compared, and a marker text for
    // a hidden element, so a failed comparison says what happened instead of reading through null.
    std::string textOf(std::string_view name) {
        const ui::NamedElement* e = shown(name);
        return e != nullptr ? e->text : "<not shown>";
    }
    // A tap and the press effect after it, with the input block over.
    void press(std::string_view name) {
        // A failed assertion here marks the test as failed but returns from this helper only; the
        // calling test goes on.
        ASSERT_TRUE(tap(name)) << name;
        run(0.6f);
    }
};

TEST_F(SettingsTest, TheSwitchesStartFromTheRecordAndNotificationsOnlyWhileTheDeviceAllowsThem) {
    // The switch is on only when the record and the permission both say so. The second and third
    // rows differ in which of the two is missing.
    const struct {
        bool recordNotification;
        bool permitted;
        bool shown;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.recordNotification) + " permitted " + std::to_string(c.permitted));
        user->ChangeMusic(false);
        user->ChangeSound(true);
        user->ChangeVibration(false);
        user->ChangeNotification(c.recordNotification);
        // Sets the manager's state directly, without the permission store, so each row is
        // independent of the one before.
        notifications.notific = c.permitted;
        settings.Init();
        settings.Show(nullptr);
        run(0.3f);
        EXPECT_EQ(textOf("Settings.Music"), "off");
        EXPECT_EQ(textOf("Settings.Sound"), "on");
        EXPECT_EQ(textOf("Settings.Vibration"), "off");
        EXPECT_EQ(textOf("Settings.Notification"), c.shown ? "on" : "off");
        // Forced off, the record says so too.
        EXPECT_EQ(user->GetNotification(), c.shown);
        EXPECT_TRUE(audio.musicSwitches.empty());  // showing a state changes nothing
    }
}

TEST_F(SettingsTest, EachSwitchIsStoredInTheRecordPassedOnAndKeptThroughARestart) {
    permit(true);
    open();
    EXPECT_EQ(textOf("Settings.Title"), "Settings");
    // The first press turns each switch off, so a fresh record with the permission granted starts
    // with all four on.
    for (const char* name : {"Settings.Music", "Settings.Sound", "Settings.Vibration", "Settings.Notification"}) {
        press(name);
        EXPECT_EQ(textOf(name), "off") << name;
    }
    EXPECT_EQ(audio.musicSwitches, std::vector<bool>{false});
    EXPECT_EQ(audio.soundSwitches, std::vector<bool>{false});
    EXPECT_FALSE(vibration.userVibration);
    // The user's choice is checked before the device is reached: the call is made, yet the count
    // stays at zero.
    vibration.Vibrate(VibrationType::Success);
    EXPECT_EQ(device.done, 0);
    EXPECT_EQ(popups.GetCurrentOpenPopup(), PopupType::None);

    // Saving has to come before the old record is destroyed. The new object below shares no memory
    // with it, so the four values can come from the saved data alone.
    ASSERT_TRUE(user->SaveLocalData());
    user.reset();
    user.emplace(false);
    EXPECT_FALSE(user->GetMusic());
    EXPECT_FALSE(user->GetSound());
    EXPECT_FALSE(user->GetVibration());
    EXPECT_FALSE(user->GetNotification());

    // And back on, one by one.
    settings.Init();
    for (const char* name : {"Settings.Music", "Settings.Sound", "Settings.Vibration", "Settings.Notification"}) {
        EXPECT_EQ(textOf(name), "off") << name;
        press(name);
        EXPECT_EQ(textOf(name), "on") << name;
    }
    EXPECT_TRUE(user->GetMusic() && user->GetSound() && user->GetVibration() && user->GetNotification());
    // One entry for each press: preparing the controller again between them has added none.
    EXPECT_EQ(audio.musicSwitches, (std::vector<bool>{false, true}));
    vibration.Vibrate(VibrationType::Success);
    EXPECT_EQ(device.done, 1);
}

TEST_F(SettingsTest, ShowRegistersThePanelAndTheCloseButtonHidesItOrRunsTheGivenAction) {
    settings.Init();
    EXPECT_EQ(shown("Settings.Title"), nullptr);  // invisible until shown
    settings.Show(nullptr);
    run(0.25f);
    EXPECT_FLOAT_EQ(settingsUI.panel().alpha, 1.0f);
    // Showing the panel also enters it in the global list of open panels, and closing must take it
    // out again. MenuFixture resets that list before and after a test.
    EXPECT_EQ(PanelsController::GetCurrentOpenPanels(), std::vector<PanelType>{PanelType::Settings});
    press("Settings.Close");
    EXPECT_EQ(shown("Settings.Title"), nullptr);
    EXPECT_TRUE(PanelsController::GetCurrentOpenPanels().empty());

    // With the panel hidden there is nothing to go back from, so the call reports false and leaves
    // the key press to others.
    EXPECT_FALSE(settingsUI.BackPressed());
    int closes = 0;
    settings.Show([&] { ++closes; });
    run(0.25f);
    press("Settings.Close");
    EXPECT_TRUE(settingsUI.BackPressed());
    // One close comes from the button and one from BackPressed, which runs the same given action.
    // The action only counts, so the panel stays on screen.
    EXPECT_EQ(closes, 2);
    EXPECT_NE(shown("Settings.Title"), nullptr);  // the given action decides
}

TEST_F(SettingsTest, ThePolicyButtonOpensTheAddressInTheBrowser) {
    open();
    press("Settings.Policy");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/privacy"});
}

TEST_F(SettingsTest, WithoutAPolicyAddressThePolicyButtonTakesNoTaps) {
    // A second panel on the same canvas. The fixture's own one is not shown in this test, so the
    // name below finds the button of this one.
    SettingsUI bare{ctx, [this](const std::string& url) { opened.push_back(url); }, std::nullopt};
    bare.Show(nullptr);
    run(0.3f);
    const ui::NamedElement* policy = shown("Settings.Policy");
    ASSERT_NE(policy, nullptr);
    EXPECT_FALSE(policy->interactable);
    // Calls ShowPolicy directly, past the disabled button, and drops whatever it writes to stderr.
    // What counts is that no address was opened.
    testing::internal::CaptureStderr();
    bare.ShowPolicy();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(opened.empty());
}

TEST_F(SettingsTest, TurningNotificationsOnWithoutThePermissionSendsTheUserToTheDeviceSettings) {
    // The refusal must be in place before the panel opens, so that the switch starts off and the
    // press below is an attempt to turn it on.
    permit(false);
    open();
    ASSERT_EQ(textOf("Settings.Notification"), "off");

    press("Settings.Notification");
    EXPECT_EQ(textOf("Settings.Notification"), "off");  // it cannot go on
    EXPECT_EQ(popups.GetCurrentOpenPopup(), PopupType::Notification);
    EXPECT_EQ(textOf("Popup.Title"), "Notifications are off");
    EXPECT_FALSE(user->GetNotification());

    // Closed: nothing else happens.
    press("Popup.Close");
    EXPECT_EQ(popups.GetCurrentOpenPopup(), PopupType::None);
    EXPECT_FALSE(devicePage.shown());

    // Again, and to the device's settings, where the user allows them.
    press("Settings.Notification");
    press("Popup.Main");
    EXPECT_EQ(popups.GetCurrentOpenPopup(), PopupType::None);
    ASSERT_TRUE(devicePage.shown());
    EXPECT_EQ(textOf("DeviceSettings.AppName"), "Territory");
    EXPECT_EQ(textOf("DeviceSettings.Notifications"), "off");
    press("DeviceSettings.Notifications");
    EXPECT_EQ(textOf("DeviceSettings.Notifications"), "on");
    EXPECT_TRUE(user->GetNotification() == false);  // not before coming back
    // Coming back is what carries the new permission over: the manager, the record and the switch
    // all turn on with no further press in the settings.
    press("DeviceSettings.Back");

    EXPECT_FALSE(devicePage.shown());
    EXPECT_TRUE(notifications.GetNotificationState());
    EXPECT_TRUE(user->GetNotification());
    EXPECT_EQ(textOf("Settings.Notification"), "on");

    // Now the switch goes off and on freely.
    press("Settings.Notification");
    EXPECT_EQ(textOf("Settings.Notification"), "off");
    EXPECT_FALSE(user->GetNotification());
    EXPECT_EQ(popups.GetCurrentOpenPopup(), PopupType::None);
}

// The same way to the device page, but nothing is changed there, so coming back must not count as
// consent.
TEST_F(SettingsTest, LeavingTheDevicePageWithNotificationsOffLeavesTheSwitchOff) {
    permit(false);
    open();
    press("Settings.Notification");
    press("Popup.Main");
    press("DeviceSettings.Back");
    EXPECT_FALSE(notifications.GetNotificationState());
    EXPECT_FALSE(user->GetNotification());
    EXPECT_EQ(textOf("Settings.Notification"), "off");
}

// A vibrator whose permission the user refused: the switch asks for it and shows the answer.
class RefusingPermissions final : public IPermissionPlatform {
public:
    int requests = 0;
    void Initialize() override {}
    // Refused for whatever permission is asked about, before and after a request.
    PermissionStatus Status(std::string_view) const override { return PermissionStatus::Denied; }
    // Counts the request and leaves the answer as it was, like a user who refuses again.
    void Request(std::string_view) override { ++requests; }
    void OpenNotificationSettings() override {}
};

TEST_F(SettingsTest, WithoutTheVibratorsPermissionTheSwitchAsksAndStoresTheAnswer) {
    RefusingPermissions refusing;
    testing::internal::CaptureStderr();
    // Building the manager already asks once, which is the first of the two requests counted
    // below.
    VibrationManager refused{device, &refusing};
    // A second controller on the fixture's panel. The fixture's own controller is never
    // initialised in this test, so the switches answer to this one.
    SettingsController controller{settingsUI, audio, &popups, &refused, &notifications};
    user->ChangeVibration(false);
    controller.Init();
    controller.Show(nullptr);
    run(0.3f);
    press("Settings.Vibration");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(refusing.requests, 2);  // at start and for the switch
    EXPECT_FALSE(user->GetVibration());
    EXPECT_EQ(textOf("Settings.Vibration"), "off");
    refused.Vibrate(VibrationType::Success);
    EXPECT_EQ(device.done, 0);
}

}  // namespace
}  // namespace territory
