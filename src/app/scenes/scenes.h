#pragma once

class MyApp;
class viewRegistry;

/// Registers every view `app` can enter by name, under "app.scenes", in its registry `views`.
void registerScenes(viewRegistry& views, MyApp& app);
