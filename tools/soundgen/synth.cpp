/*
 * Computes sounds sample by sample into float buffers and writes them as WAV. Tones, noise and
 * mixed-in buffers are all summed through add, so sounds can be layered in one buffer, and sums
 * may exceed 1 until normalize scales them. Bells are built from tones.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace snd {

namespace {
constexpr double TAU = 6.283185307179586;

double shape(Wave w, double phase) {
    // Only the fraction of the phase counts, so it may grow without limit. Square and saw are held
    // to 0.7 because their many overtones make them sound louder.
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(TAU * p);
        case Wave::Triangle: return 4 * std::abs(p - 0.5) - 1;
        case Wave::Square: return p < 0.5 ? 0.7 : -0.7;
        case Wave::Saw: return (2 * p - 1) * 0.7;
    }
    return 0;
}

void add(Buffer& b, long i, double v) {
    // Samples outside the buffer are dropped, so a note that runs past the end is cut off and the
    // buffer never grows.
    if (i >= 0 && i < long(b.s.size())) b.s[size_t(i)] += float(v);
}
}  // namespace

double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void tone(Buffer& b, double at, double length, double f0, double f1, double gain, Wave wave, double attack) {
    const long start = long(at * RATE), n = long(length * RATE);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        const double t = double(i) / n;
        // The glide moves by equal ratios, as pitch is heard: 900 to 260 Hz passes about 484 Hz
        // halfway. Both frequencies must therefore be above zero.
        const double f = f0 * std::pow(f1 / f0, t);
        // Summing the phase step by step keeps the wave continuous while the frequency changes.
        phase += f / RATE;
        // The + 1 avoids a division by zero when the attack is 0.
        const double env = std::min(1.0, double(i) / (attack * RATE + 1)) * std::pow(1 - t, 2.2);
        add(b, start + i, gain * env * shape(wave, phase));
    }
}

void bell(Buffer& b, double at, double length, double freq, double gain) {
    const double ratios[] = {1.0, 2.01, 2.76, 4.07, 5.43};
    const double gains[] = {1.0, 0.5, 0.35, 0.18, 0.1};
    // Higher partials die sooner: the fifth lasts length / 3.4.
    for (int k = 0; k < 5; ++k) tone(b, at, length / (1 + 0.6 * k), freq * ratios[k], freq * ratios[k], gain * gains[k]);
}

void noise(Buffer& b, double at, double length, double lo, double hi, double gain, double rise, unsigned seed) {
    const long start = long(at * RATE), n = long(length * RATE);
    unsigned state = seed * 2654435761u + 1;
    double low1 = 0, low2 = 0;
    for (long i = 0; i < n; ++i) {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits are mapped to the range from -1 to just under 1.
        const double white = (state >> 8) / double(1u << 23) - 1.0;
        const double t = double(i) / n;
        const double f = lo * std::pow(hi / lo, t);
        const double k = 1 - std::exp(-TAU * f / RATE);
        low1 += k * (white - low1);
        low2 += k * 0.5 * (low1 - low2);
        const double band = low1 - low2;  // a rough band-pass around f
        const double env = t < rise ? t / rise : std::pow((1 - t) / (1 - rise), 1.5);
        add(b, start + i, gain * 2.5 * env * band);
    }
}

void mixIn(Buffer& dst, const Buffer& src, double at, double gain, bool wrap) {
    const long start = long(at * RATE), n = long(dst.s.size());
    for (size_t i = 0; i < src.s.size(); ++i) {
        long j = start + long(i);
        if (wrap && n > 0) j %= n;
        add(dst, j, gain * src.s[i]);
    }
}

void normalize(Buffer& b, double peak) {
    float loudest = 0;
    for (float v : b.s) loudest = std::max(loudest, std::abs(v));
    // A silent buffer is left as it is, since scaling it would divide by zero.
    if (loudest <= 0) return;
    const float k = float(peak / loudest);
    for (float& v : b.s) v *= k;
}

bool writeWav(const std::string& file, const Buffer& b) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const uint32_t bytes = uint32_t(b.s.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes, so it is the other 36 header bytes plus the
    // samples.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (float v : b.s) {
        const auto sample = int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
        std::fwrite(&sample, 2, 1, f);
    }
    return std::fclose(f) == 0;
}

}  // namespace snd
