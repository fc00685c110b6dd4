#pragma once

class viewRegistry;

/// Registers every view the application object can enter by name, under "app.scenes".
void registerScenes(viewRegistry& views);
