/*
 * Keeps one list of open panels for the whole program. Open and Hide change the list before they
 * signal, so a listener that asks for the open panels sees the state after the change.
 */
#include "screens/PanelsController.h"

#include <algorithm>

#include "engine/Log.h"

namespace territory {

Signal<PanelType> PanelsController::OnPanelOpen;
Signal<PanelType> PanelsController::OnPanelHide;
std::vector<PanelType> PanelsController::activePanels;

void PanelsController::Open(PanelType type) {
    Log::info("Panel Open " + toString(type));
    if (std::find(activePanels.begin(), activePanels.end(), type) != activePanels.end()) {
        Log::error("Same Panel are open " + toString(type));
    } else {
        activePanels.push_back(type);
    }
    OnPanelOpen(type);
}

void PanelsController::Hide(PanelType type) {
    Log::info("Panel Hide " + toString(type));
    if (auto found = std::find(activePanels.begin(), activePanels.end(), type); found != activePanels.end()) {
        // Erasing one entry is enough, since Open never adds a type twice.
        activePanels.erase(found);
    }
    OnPanelHide(type);
}

std::vector<PanelType> PanelsController::GetCurrentOpenPanels() { return activePanels; }

void PanelsController::Reset() {
    activePanels.clear();
    OnPanelOpen.clear();
    OnPanelHide.clear();
}

}  // namespace territory
