// End-to-end: the settings played through the control interface as a player would: the four switches
// kept in the record across restarts, and the notification switch following the device's permission
// through the first start's dialog and the device's settings page.
#include "app/ControlTestSupport.h"

#include <string>

namespace territory {
namespace {

using namespace test;

class ControlSettings : public ControlGame {
protected:
    void openSettings() {
        tap("MainMenu.Settings");
        ASSERT_EQ(last["panels"], json::array({"MainMenu", "Settings"}));
    }
    void closeSettings() {
        tap("Settings.Close");
        EXPECT_EQ(last["panels"], json::array({"MainMenu"}));
    }
};

TEST_F(ControlSettings, EverySwitchIsKeptAcrossARestart) {
    struct Switch {
        const char* name;
        const char* field;  // in the saved record
    };
    const Switch switches[] = {{"Settings.Music", "music"},
                               {"Settings.Sound", "sound"},
                               {"Settings.Vibration", "vibration"},
                               {"Settings.Notification", "notification"}};  // notifications are allowed
    start();
    for (const bool on : {false, true}) {
        const std::string word = on ? "on" : "off";
        SCOPED_TRACE("turned " + word);
        openSettings();
        for (const Switch& s : switches) {
            ASSERT_EQ(textOf(s.name), on ? "off" : "on") << s.name;
            tap(s.name);
            EXPECT_EQ(textOf(s.name), word) << s.name << " turns at a tap";
        }
        closeSettings();
        restart();
        openSettings();
        for (const Switch& s : switches) EXPECT_EQ(textOf(s.name), word) << s.name << " after a restart";
        closeSettings();
        game->quit();
        const json saved = savedRecord();
        for (const Switch& s : switches) EXPECT_EQ(saved[s.field], on) << s.field;
        game.reset();
        launch();
    }
}

TEST_F(ControlSettings, TheNotificationSwitchFollowsThePermissionThroughTheDevicePage) {
    std::ostringstream out, err;
    ASSERT_EQ(saveCommand({"--set-level", "0"}, out, err), 0) << err.str();  // a player past the story
    launch(0, "");  // the device never asked: the dialog is left for the player
    ASSERT_NE(element("Permission.Deny"), nullptr) << "a first start asks for the notification permission";
    EXPECT_FALSE(pressable("MainMenu.StartLevel")) << "nothing beneath the dialog can be pressed";
    tap("Permission.Deny");
    EXPECT_EQ(element("Permission.Allow"), nullptr);
    openSettings();
    EXPECT_EQ(textOf("Settings.Notification"), "off") << "a refused permission turns the switch off";

    // Pausing and coming back without a visit to the device's settings changes nothing.
    step({{"focus", false}});
    step({{"focus", true}});
    step({{"seconds", 0.5}});
    EXPECT_EQ(textOf("Settings.Notification"), "off");

    // The switch cannot go on without the permission: the player is offered the device's page. Closing
    // the offer, or coming back from the page with the permission still off, leaves the switch off;
    // coming back with it on turns the switch on.
    enum class Answer { CloseThePopup, LeaveItOff, AllowIt };
    for (const Answer answer : {Answer::CloseThePopup, Answer::LeaveItOff, Answer::AllowIt}) {
        SCOPED_TRACE(static_cast<int>(answer));
        tap("Settings.Notification");
        EXPECT_EQ(last["popup"], "Notification");
        EXPECT_EQ(textOf("Settings.Notification"), "off");
        if (answer == Answer::CloseThePopup) {
            tap("Popup.Close");
        } else {
            tap("Popup.Main");
            ASSERT_NE(element("DeviceSettings.Back"), nullptr) << "the popup's button opens the device's page";
            EXPECT_EQ(textOf("DeviceSettings.Notifications"), "off");
            if (answer == Answer::AllowIt) {
                tap("DeviceSettings.Notifications");
                EXPECT_EQ(textOf("DeviceSettings.Notifications"), "on");
            }
            tap("DeviceSettings.Back");
        }
        step({{"seconds", 0.5}});
        EXPECT_EQ(element("DeviceSettings.Back"), nullptr);
        EXPECT_EQ(last["popup"], nullptr);
        EXPECT_EQ(last["panels"], json::array({"MainMenu", "Settings"}));
        EXPECT_TRUE(pressable("Settings.Close")) << "the panel takes taps again";
        EXPECT_EQ(textOf("Settings.Notification"), answer == Answer::AllowIt ? "on" : "off");
    }

    restart();
    EXPECT_EQ(element("Permission.Allow"), nullptr) << "the dialog is asked once";
    openSettings();
    EXPECT_EQ(textOf("Settings.Notification"), "on") << "the permission and the wish are kept";
    game->quit();
    EXPECT_EQ(savedRecord()["notification"], true);
}

}  // namespace
}  // namespace territory
