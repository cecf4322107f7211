/*
 * Holds UI input under this manager's own key, for waitTime or until UnblockAll; a zero pending_
 * means no timed release is waiting.
 */
#include "screens/BlockUIManager.h"

#include "engine/UiCanvas.h"

namespace territory {

BlockUIManager* BlockUIManager::instance_ = nullptr;

BlockUIManager::BlockUIManager(Timers& timers, UiInputBlock* input)
    : timers_(timers), input_(input != nullptr ? input : &UiInputBlock::global()) {
    if (instance_ == nullptr) instance_ = this;
}

BlockUIManager::~BlockUIManager() {
    // The delayed callback captures this, so it must not run after the manager is gone.
    cancelPending();
    // A manager going away must not leave the UI deaf.
    input_->unblock(this);
    if (instance_ == this) instance_ = nullptr;
}

BlockUIManager* BlockUIManager::Instance() { return instance_; }

void BlockUIManager::cancelPending() {
    if (pending_ != 0) timers_.cancel(pending_);
    pending_ = 0;
}

void BlockUIManager::BlockAll() {
    // A repeated call neither extends the running timer nor puts a time limit on a hold from
    // BlockAllNoTime.
    if (isBlock) return;
    input_->block(this);
    isBlock = true;
    pending_ = timers_.delayedCall(waitTime, [this] {
        pending_ = 0;
        input_->unblock(this);
        isBlock = false;
    });
}

void BlockUIManager::BlockAllNoTime() {
    // A timer left from BlockAll would otherwise end this open-ended hold early.
    cancelPending();
    input_->block(this);
    isBlock = true;
}

void BlockUIManager::UnblockAll() {
    cancelPending();
    input_->unblock(this);
    isBlock = false;
}

}  // namespace territory
