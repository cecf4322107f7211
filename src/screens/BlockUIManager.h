// The guard against double taps: for a moment after a button is pressed all UI input is held, so a
// second quick tap on another button does nothing.
#pragma once

#include "engine/Timers.h"

namespace territory {

class UiInputBlock;

class BlockUIManager {
public:
    // Holds input on `input` (the block every canvas and press effect share unless told otherwise),
    // counting time on `timers`. The first manager alive becomes the Instance.
    explicit BlockUIManager(Timers& timers, UiInputBlock* input = nullptr);
    ~BlockUIManager();
    BlockUIManager(const BlockUIManager&) = delete;
    BlockUIManager& operator=(const BlockUIManager&) = delete;

    // The manager the buttons call, or null when none exists.
    static BlockUIManager* Instance();

    // How long BlockAll holds input.
    float waitTime = 0.5f;
    // Whether this manager holds input now.
    bool isBlock = false;

    // Holds input for waitTime (nothing when it already holds it).
    void BlockAll();
    // Holds input until UnblockAll, cancelling a pending release.
    void BlockAllNoTime();
    // Lets input go at once.
    void UnblockAll();

private:
    void cancelPending();

    Timers& timers_;
    UiInputBlock* input_;
    Timers::Handle pending_ = 0;
    static BlockUIManager* instance_;
};

}  // namespace territory
