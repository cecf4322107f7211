// What the permission tests share: a dialog and a settings page that remember what they were asked
// to show and let the test answer as the user would.
#pragma once

#include <functional>
#include <string>

#include "services/online/PermissionPresenters.h"

namespace territory::test {

class FakePermissionDialog final : public IPermissionDialog {
public:
    int shown = 0;
    std::string question;
    std::function<void(bool)> answer;
    void ShowPermissionDialog(const std::string& q, std::function<void(bool)> a) override {
        ++shown;
        question = q;
        answer = std::move(a);
    }
    // The user presses allow (true) or deny (false).
    void press(bool allowed) {
        auto a = std::move(answer);
        answer = nullptr;
        a(allowed);
    }
};

class FakeSettingsPage final : public IDeviceSettingsPage {
public:
    int shown = 0;
    std::string appName;
    bool switchOn = false;
    std::function<void(bool)> leave;
    void ShowDeviceSettings(const std::string& name, bool on, std::function<void(bool)> l) override {
        ++shown;
        appName = name;
        switchOn = on;
        leave = std::move(l);
    }
    // The user goes back with the switch as it is now.
    void back() {
        auto l = std::move(leave);
        leave = nullptr;
        l(switchOn);
    }
};

}  // namespace territory::test
