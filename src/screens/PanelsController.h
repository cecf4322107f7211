// The registry of open panels: every panel registers while it is open, and listeners (the main menu
// above all, which lets the map be dragged only under itself alone) hear every opening and hiding.
#pragma once

#include <vector>

#include "engine/Signal.h"
#include "scene/ScreenInterfaces.h"

namespace territory {

class PanelsController {
public:
    PanelsController() = delete;

    // A panel was opened (also when it was open already).
    static Signal<PanelType> OnPanelOpen;
    // A panel was hidden (also when it was not open).
    static Signal<PanelType> OnPanelHide;

    // Registers the panel (once) and tells the listeners.
    static void Open(PanelType type);
    // Takes the panel off the list (its first entry, if any) and tells the listeners.
    static void Hide(PanelType type);
    // The open panels in the order they opened (a copy).
    static std::vector<PanelType> GetCurrentOpenPanels();
    // Empties the list and drops every listener, for a fresh scene or test.
    static void Reset();

private:
    static std::vector<PanelType> activePanels;
};

}  // namespace territory
