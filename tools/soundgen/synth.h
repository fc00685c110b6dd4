#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace snd {

constexpr int RATE = 44100;

/// A mono buffer of samples in -1..1 at RATE.
struct Buffer {
    std::vector<float> s;
    explicit Buffer(double seconds = 0) : s(size_t(seconds * RATE), 0.0f) {}
    double seconds() const { return double(s.size()) / RATE; }
};

enum class Wave { Sine, Triangle, Square, Saw };

/// Adds a note: frequency glides from f0 to f1 (Hz) over its length; attack and decay in seconds,
/// the decay being exponential to silence at the end.
void tone(Buffer& b, double at, double length, double f0, double f1, double gain, Wave wave = Wave::Sine,
          double attack = 0.005);
/// Adds a bell: a few inharmonic partials with long decays.
void bell(Buffer& b, double at, double length, double freq, double gain);
/// Adds noise through a band that sweeps from lo to hi Hz; envelope rises for `rise` of the length.
void noise(Buffer& b, double at, double length, double lo, double hi, double gain, double rise = 0.05,
           unsigned seed = 1);
/// Adds `src` into `dst` at `at` seconds; with wrap the tail wraps to the start (seamless loops).
void mixIn(Buffer& dst, const Buffer& src, double at, double gain = 1.0, bool wrap = false);
/// Scales so the loudest sample reaches `peak`.
void normalize(Buffer& b, double peak = 0.85);
/// Equal temperament: MIDI note number to Hz.
double midi(double note);

/// Writes 16-bit mono PCM WAV.
bool writeWav(const std::string& file, const Buffer& b);

}  // namespace snd
