/*
 * Hands the splash's service check and connector set-up on to FirebaseCallbackManager, and keeps
 * each sign-in as a shared run that owns its controller.
 */
#include "services/online/FirebaseOnlineStart.h"

#include <utility>

#include "engine/Log.h"
#include "services/online/AuthentificationController.h"
#include "services/online/FirebaseCallbackManager.h"

namespace territory {

struct FirebaseOnlineStart::SignInRun {
    std::unique_ptr<AuthentificationController> controller;
    bool finished = false;
};

FirebaseOnlineStart::FirebaseOnlineStart(std::string accountEmailDomain)
    : accountEmailDomain_(std::move(accountEmailDomain)) {}

FirebaseOnlineStart::~FirebaseOnlineStart() = default;

void FirebaseOnlineStart::InitializeFirebase(std::function<void(bool)> complete) {
    FirebaseCallbackManager::InitializeFirebase(std::move(complete));
}

void FirebaseOnlineStart::InitializeManager() {
    // The connector must exist before this step; without one the step is only logged, and the
    // caller gets no sign of it.
    if (!FirebaseCallbackManager::Instance) {
        Log::error("InitializeManager: there is no cloud connector");
        return;
    }
    FirebaseCallbackManager::Instance->InitializeManager();
}

void FirebaseOnlineStart::SignIn(std::function<void()> complete) {
    std::erase_if(runs_, [](const auto& run) { return run->finished; });
    auto run = std::make_shared<SignInRun>();
    runs_.push_back(run);
    // The run owns the controller, which is given this callback. A shared pointer captured here
    // could form a cycle that keeps both alive, so the callback holds the run weakly.
    std::weak_ptr<SignInRun> weak = run;
    run->controller = std::make_unique<AuthentificationController>(
        [weak, complete = std::move(complete)] {
            if (auto r = weak.lock()) r->finished = true;
            if (complete) complete();
        },
        accountEmailDomain_);
}

}  // namespace territory
