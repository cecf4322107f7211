// Whether the device lets the game post notifications: asked once at the first start, checked again
// on request, and re-read when the user comes back from the device's notification settings. The
// player's own wish is the record's notification switch; this is only the device's permission.
#pragma once

#include <functional>

#include "engine/Signal.h"
#include "services/Permissions.h"

namespace territory {

class NotificationManager {
public:
    // Reads the permission through `platform`; with `applicationPause`, listens to the game being
    // paused (true) and resumed (false) from now on. The first manager alive becomes the Instance; a
    // second one does nothing.
    explicit NotificationManager(IPermissionPlatform& platform, Signal<bool>* applicationPause = nullptr);
    ~NotificationManager();
    NotificationManager(const NotificationManager&) = delete;
    NotificationManager& operator=(const NotificationManager&) = delete;

    // The manager of the run, or null.
    static NotificationManager* Instance;

    // The device permits notifications (true until a check or a request has answered).
    bool notific = true;
    // The user was sent to the device's settings and has not come back yet.
    bool openDeviceSettings = false;
    // Told the result of the check or request under way.
    std::function<void(bool)> onPermitionCheckComplete;

    // Once per frame: after the first frame it runs the first check; while a request waits for the
    // user's answer it looks again.
    void Update();

    // Sends the user to the device's notification settings; closeCallback is told the permission
    // when the user comes back.
    void OpenDeviceNotificationSettings(std::function<void(bool)> closeCallback);
    // Checks the permission (asking for it when it was never asked) and tells completeCallback.
    void CheckNotificationPermition(std::function<void(bool)> completeCallback);
    bool GetNotificationState() const { return notific; }

    // The game was paused (true) or resumed (false).
    void OnApplicationPause(bool pauseStatus);

private:
    void check();
    void request();
    // Ends the request once the platform has an answer; false while it is still pending.
    bool finishRequest();
    void tell(bool result);

    IPermissionPlatform& platform_;
    Signal<bool>* applicationPause_;
    Signal<bool>::Connection pauseConnection_ = 0;
    bool active_ = false;
    bool firstFrameDone_ = false;
    bool requestWaiting_ = false;
};

}  // namespace territory
