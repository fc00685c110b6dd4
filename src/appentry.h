#pragma once
#include "game.h"

/// The entry after the hot update: loads `game` and runs its startup.
std::unique_ptr<MyApp> appentry(MyAppOptions options);
