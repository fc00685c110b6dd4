#pragma once
#include "packages/mvc/AppBase.h"

/// The hub. For now it does what every way into the hub relies on: it brings the energy up
/// to date (which stores the player record, and with it whatever a level changed in place),
/// puts the map level back after the endless mode, and shows the player's counters.
class MainMenuScene : public ViewBase {
public:
    using ViewBase::ViewBase;

    void onCreate() override;
    /// Re-reads the record (with the energy catch-up) and shows energy, gold and diamonds.
    void updateShowView();
};
