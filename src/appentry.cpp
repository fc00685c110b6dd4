/*
 * Hands back the started application; `game` itself ends with this call.
 */
#include "appentry.h"

std::unique_ptr<MyApp> appentry(MyAppOptions options) {
    game g(std::move(options));
    return g.startup();
}
