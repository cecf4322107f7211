// The passive strategy: the side never attacks; its towns only produce and defend themselves.
#pragma once

#include "ai/AIPlayerController.h"

namespace territory {

class AIPlayerController_passive final : public AIPlayerController {
public:
    using AIPlayerController::AIPlayerController;

    // Nothing to prepare.
    void onStart() override;
    // Never gives an order.
    void processControlls() override;
};

}  // namespace territory
