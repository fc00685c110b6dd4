#include "engine/base/Log.h"

int main() {
    eng::log("bubble: the game is still being built");
    return 0;
}
