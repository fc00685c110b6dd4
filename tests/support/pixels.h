#pragma once
#include <SDL.h>

namespace test {

/// One pixel's colour, 0..255 per channel.
struct rgba {
    int r, g, b, a;
};

/// The colour at pixel (x, y) of a 32-bit surface, y counted down from the top row.
inline rgba pixelAt(SDL_Surface* s, int x, int y) {
    const Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

/// The mean of the three colour channels.
inline int brightness(rgba p) { return (p.r + p.g + p.b) / 3; }

}  // namespace test
