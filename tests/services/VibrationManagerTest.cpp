/*
 * Checks when VibrationManager lets a vibration through and how it obtains the permission to
 * vibrate. A recording device shows which requests survive the player's switch and the dead time,
 * and a scripted permission service controls what each request turns into. The manager asks during
 * construction, and an answer that is still pending is picked up later by Update, so the tests
 * drive both time and answers by hand.
 */
#include "services/VibrationManager.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace territory {
namespace {

class RecordingVibrator final : public IVibrator {
public:
    std::vector<VibrationType> done;
    void Vibrate(VibrationType type) override { done.push_back(type); }
};

// A permission service whose answer to a request the test decides (pending until it is set).
class ScriptedPermissions final : public IPermissionPlatform {
public:
    PermissionStatus status = PermissionStatus::NotRequested;
    std::optional<PermissionStatus> answer;  // what a request turns into at once; none: pending
    int requests = 0;
    void Initialize() override {}
    PermissionStatus Status(std::string_view permission) const override {
        // The check sits inside the fake, so each status query in these tests also proves that the
        // right permission was named.
        EXPECT_EQ(permission, kVibratePermission);
        return status;
    }
    void Request(std::string_view) override {
        ++requests;
        // The status changes inside the call, so a scripted answer is already visible when Request
        // returns. Without one, the status stays pending until the test sets it.
        status = answer.value_or(PermissionStatus::RequestPending);
    }
    void OpenNotificationSettings() override {}
};

TEST(VibrationManager, VibratesOnlyWhileThePlayersSwitchIsOnAndOncePerDeadTime) {
    RecordingVibrator device;
    VibrationManager vibration{device};
    // Without a permission service there is nothing to ask, and the permission counts as given.
    EXPECT_TRUE(vibration.HasPermission());
    vibration.Start(false);
    vibration.Vibrate(VibrationType::Success);
    EXPECT_TRUE(device.done.empty());

    vibration.ChangeVibration(true);
    vibration.Vibrate(VibrationType::MediumImpact);
    vibration.Update(0.05f);
    vibration.Vibrate(VibrationType::Success);  // inside the dead time: dropped
    vibration.Update(0.06f);
    vibration.Vibrate(VibrationType::HeavyImpact);
    EXPECT_EQ(device.done, (std::vector<VibrationType>{VibrationType::MediumImpact, VibrationType::HeavyImpact}));

    vibration.ChangeVibration(false);
    // A full second passes first, so the dead time is over and only the switch can explain the
    // silence.
    vibration.Update(1);
    vibration.Vibrate(VibrationType::Default);
    EXPECT_EQ(device.done.size(), 2u);
}

TEST(VibrationManager, AsksForThePermissionAtStartAndReportsEachAnswer) {
    const struct {
        PermissionStatus answer;
        bool granted;
        bool dontAsk;
        const char* log;
    } cases[] = {
        {PermissionStatus::Allowed, true, false, "android.permission.VIBRATE PermissionCallbacks_PermissionGranted"},
        {PermissionStatus::Denied, false, false, "android.permission.VIBRATE PermissionCallbacks_PermissionDenied"},
        {PermissionStatus::DeniedForGood, false, true, "android.permission.VIBRATE PermissionDeniedAndDontAskAgain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        RecordingVibrator device;
        ScriptedPermissions permissions;
        permissions.answer = c.answer;
        // Capturing starts before construction because the constructor itself sends the request
        // and logs the answer.
        testing::internal::CaptureStderr();
        VibrationManager vibration{device, &permissions};
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.log), std::string::npos);
        EXPECT_EQ(permissions.requests, 1);
        EXPECT_EQ(vibration.HasPermission(), c.granted);
        EXPECT_EQ(vibration.userVibration, c.granted);
        EXPECT_EQ(vibration.permissionDontAsk, c.dontAsk);

        std::vector<bool> told;
        testing::internal::CaptureStderr();
        vibration.RequestPermition([&](bool v) { told.push_back(v); });
        // The text is not needed, but the capture has to be ended: the test library allows one at
        // a time, and the next case starts another.
        testing::internal::GetCapturedStderr();
        // The callback runs exactly once per request, even when the refusal is final and the
        // service is not asked. A plain refusal may be asked again, which makes two requests in
        // total.
        EXPECT_EQ(told, std::vector<bool>{c.granted});
        // Refused for good: not asked again.
        EXPECT_EQ(permissions.requests, c.dontAsk ? 1 : 2);
    }
}

TEST(VibrationManager, AGrantedPermissionIsNotAskedAgainAndAPendingOneIsAnsweredLater) {
    RecordingVibrator device;
    ScriptedPermissions permissions;
    permissions.status = PermissionStatus::Allowed;
    {
        VibrationManager vibration{device, &permissions};
        EXPECT_EQ(permissions.requests, 0);
    }
    permissions.status = PermissionStatus::NotRequested;
    VibrationManager vibration{device, &permissions};
    std::vector<bool> told;
    // The constructor has already sent the request by now and it is pending, so a listener
    // attached here still hears the answer.
    vibration.onPermitionResult = [&](bool v) { told.push_back(v); };
    vibration.Update(0.1f);
    EXPECT_TRUE(told.empty());
    permissions.status = PermissionStatus::Allowed;
    testing::internal::CaptureStderr();
    vibration.Update(0.1f);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(told, std::vector<bool>{true});
    // A further update with the status unchanged must not report the same answer twice.
    vibration.Update(0.1f);
    EXPECT_EQ(told.size(), 1u);
}

}  // namespace
}  // namespace territory
