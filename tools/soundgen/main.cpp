// soundgen: synthesises the game's sound cues and music loops as WAV files.
//   soundgen --out DIR
// The game asks for cues by the names its screens use ("faq.mp3"); the audio engine falls back to
// the ".wav" of the same stem, which is what this writes.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "synth.h"

using namespace snd;

namespace {

// ---- building blocks -------------------------------------------------------------------------

Buffer pop(double pitch = 1.0) {
    // The pitch factor scales the tone but not the noise burst, so pop(1.4) glides from 1260 to
    // 364 Hz with the same click at its start.
    Buffer b(0.16);
    tone(b, 0, 0.12, 900 * pitch, 260 * pitch, 0.8, Wave::Sine, 0.001);
    noise(b, 0, 0.02, 2500, 5000, 0.25, 0.1, 3);
    return b;
}

Buffer bounce(double pitch = 1.0) {
    Buffer b(0.22);
    // The triangle gives the body, and the shorter, higher sine gives the knock at the moment of
    // contact.
    tone(b, 0, 0.2, 520 * pitch, 240 * pitch, 0.6, Wave::Triangle, 0.001);
    tone(b, 0, 0.08, 1400 * pitch, 900 * pitch, 0.2, Wave::Sine, 0.001);
    return b;
}

Buffer click() {
    Buffer b(0.06);
    noise(b, 0, 0.012, 3000, 6000, 0.6, 0.05, 7);
    tone(b, 0, 0.04, 2100, 1800, 0.4, Wave::Sine, 0.0005);
    return b;
}

Buffer chime(double note = 84, double length = 0.9) {
    Buffer b(length);
    // The note is a MIDI number: the default 84 is 15 semitones above 440 Hz, about 1047 Hz.
    bell(b, 0, length, midi(note), 0.5);
    return b;
}

Buffer whoosh(double length = 0.4, double lo = 300, double hi = 3000) {
    Buffer b(length);
    // The band moves from lo to hi, so passing the larger value first makes a falling sound. The
    // swell takes 40% of the length, 0.16 s of the default 0.4.
    noise(b, 0, length, lo, hi, 0.9, 0.4, 11);
    return b;
}

Buffer arpeggio(std::vector<double> notes, double step, double tail, Wave wave = Wave::Triangle) {
    // Each note lasts step + tail and so rings over the following ones. Two notes with step 0.08
    // and tail 0.3 start at 0 and 0.08 s, and the second ends at 0.46 s, exactly the buffer's
    // length.
    Buffer b(step * double(notes.size()) + tail);
    for (size_t i = 0; i < notes.size(); ++i) {
        tone(b, step * double(i), step + tail, midi(notes[i]), midi(notes[i]), 0.45, wave);
        bell(b, step * double(i), step + tail, midi(notes[i] + 12), 0.12);
    }
    return b;
}

Buffer sparkle(double base, int count, unsigned seed) {
    // The last bell ends at 0.07 * (count - 1) + 0.5 s, which is inside the buffer: 0.64 of 0.74 s
    // for a count of 3.
    Buffer b(0.08 * count + 0.5);
    for (int i = 0; i < count; ++i) {
        // The seed is a local copy, so the same arguments give the same notes. The upper bits are
        // used because the low bits of such a generator repeat quickly; they choose one of the 12
        // semitones from base upward.
        seed = seed * 1103515245u + 12345u;
        bell(b, 0.07 * i, 0.5, midi(base + double((seed >> 16) % 12)), 0.22);
    }
    return b;
}

Buffer thud() {
    Buffer b(0.25);
    tone(b, 0, 0.22, 160, 70, 0.8, Wave::Sine, 0.002);
    noise(b, 0, 0.08, 200, 600, 0.3, 0.05, 5);
    return b;
}

Buffer explosion(double length, double lo, double hi, unsigned seed) {
    Buffer b(length);
    // The limits are passed in reverse, hi first, so the noise falls from bright to dull as the
    // blast fades.
    noise(b, 0, length, hi, lo, 1.0, 0.02, seed);
    tone(b, 0, length * 0.6, 110, 40, 0.7, Wave::Sine, 0.002);
    return b;
}

Buffer growl(double length, double f0, double f1) {
    Buffer b(length);
    tone(b, 0, length, f0, f1, 0.5, Wave::Saw, 0.02);
    // This voice runs 2% above the first, and the small difference makes the two beat roughly: 140
    // against 142.8 Hz gives nearly three beats a second.
    tone(b, 0, length, f0 * 1.02, f1 * 1.02, 0.4, Wave::Square, 0.02);
    noise(b, 0, length, 200, 500, 0.25, 0.2, 9);
    return b;
}

Buffer laugh() {
    Buffer b(1.0);
    // Each "ha" starts and ends 12 Hz below the one before, from 190-150 Hz down to 154-114 Hz,
    // with a gap of 0.04 s between them.
    for (int i = 0; i < 4; ++i) tone(b, 0.2 * i, 0.16, 190 - 12 * i, 150 - 12 * i, 0.6, Wave::Saw, 0.01);
    return b;
}

Buffer beeps(int count, double freq) {
    // Each beep fills 0.13 s of a 0.18 s slot, so the pauses are 0.05 s long. Two beeps take 0.41
    // s in all.
    Buffer b(0.18 * count + 0.05);
    for (int i = 0; i < count; ++i) tone(b, 0.18 * i, 0.13, freq, freq, 0.5, Wave::Square, 0.003);
    return b;
}

Buffer hum(double length) {
    // A steady buzz whose length holds a whole number of cycles, so it loops without a click.
    Buffer b(length);
    // In 2 s this gives 220 cycles, its multiples below give 660 and 880, and the 2 Hz swell gives
    // 4. Lengths in steps of half a second keep all of these whole; another length can break the
    // loop.
    const double f = 110.0;
    for (size_t i = 0; i < b.s.size(); ++i) {
        const double t = double(i) / RATE;
        b.s[i] = float(0.3 * std::sin(6.283185307 * f * t) + 0.15 * std::sin(6.283185307 * f * 3 * t) +
                       0.1 * std::sin(6.283185307 * f * 4 * t) * std::sin(6.283185307 * 2 * t));
    }
    return b;
}

// ---- music -----------------------------------------------------------------------------------

struct Tune {
    // The catalogue fills this struct by position, so the order of the fields must not change.
    double root;            // MIDI note of the key
    double bpm;
    bool minor;
    unsigned seed;
};

// Four bars of I-vi-IV-V (or i-VI-III-VII in minor) with bass, arpeggios, a melody and a soft beat.
// Every note's tail wraps to the start so the file loops seamlessly.
Buffer musicLoop(Tune tune) {
    // At 120 bpm a beat is 0.5 s, and the 16 beats of the loop make 8 s.
    const double beat = 60.0 / tune.bpm;
    Buffer out(beat * 16);
    // These are semitones above the key's root. With root 60 in major the four chords stand on 60,
    // 69, 65 and 67.
    const int majorSteps[4] = {0, 9, 5, 7}, minorSteps[4] = {0, 8, 3, 10};
    const int* steps = tune.minor ? minorSteps : majorSteps;
    // Five-note scales without semitone steps, so a randomly chosen melody note does not clash
    // harshly with the chords.
    const int majorScale[5] = {0, 2, 4, 7, 9}, minorScale[5] = {0, 3, 5, 7, 10};
    const int* scale = tune.minor ? minorScale : majorScale;
    unsigned seed = tune.seed;
    // The sequence restarts from the tune's seed on each call. An added or removed draw shifts
    // every later one and so changes the rest of the melody.
    auto rnd = [&seed](unsigned k) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % k;
    };
    for (int bar = 0; bar < 4; ++bar) {
        const double chordRoot = tune.root + steps[bar];
        // One chord of the four is minor: the first in a minor key, the second in a major key. Its
        // third lies 3 semitones above the root instead of 4.
        const bool minorChord = tune.minor ? (bar == 0) : (bar == 1);
        const double third = minorChord ? 3 : 4;
        const double chord[3] = {chordRoot, chordRoot + third, chordRoot + 7};
        for (int b = 0; b < 4; ++b) {
            const double at = (bar * 4 + b) * beat;
            // The bass sounds slightly longer than its beat, so it overlaps the next one. On the
            // last beat the excess lands at the start of the loop.
            Buffer bass(beat * 1.2);
            tone(bass, 0, beat * 1.1, midi(chordRoot - 24), midi(chordRoot - 24), 0.5, Wave::Triangle, 0.01);
            mixIn(out, bass, at, 1.0, true);
            for (int e = 0; e < 2; ++e) {  // eighth-note arpeggio
                Buffer arp(beat);
                // The eight half-beats of a bar step through the chord as 0, 1, 2, 0, 1, 2, 0, 1,
                // one octave above its root.
                const double n = chord[(b * 2 + e) % 3] + 12;
                tone(arp, 0, beat * 0.9, midi(n), midi(n), 0.16, Wave::Sine, 0.01);
                mixIn(out, arp, at + e * beat / 2, 1.0, true);
            }
            if (b % 2 == 0) {  // kick
                Buffer kick(0.2);
                tone(kick, 0, 0.18, 130, 45, 0.7, Wave::Sine, 0.001);
                mixIn(out, kick, at, 1.0, true);
            }
            Buffer hat(0.05);  // off-beat hat
            // The seed runs from 1 to 16 over the loop, so no two hats use the same noise.
            noise(hat, 0, 0.04, 6000, 9000, 0.18, 0.05, unsigned(bar * 4 + b + 1));
            mixIn(out, hat, at + beat / 2, 1.0, true);
            // About one beat in four stays silent, which leaves rests in the melody.
            if (rnd(4) != 0) {  // melody, mostly on the beat
                // The note lies at least an octave above the key's root, and about a third of the
                // notes go up one octave more.
                const double n = tune.root + 12 + scale[rnd(5)] + (rnd(3) == 0 ? 12 : 0);
                Buffer mel(beat * 1.5);
                tone(mel, 0, beat * 1.4, midi(n), midi(n), 0.28, Wave::Triangle, 0.01);
                bell(mel, 0, beat * 1.2, midi(n), 0.06);
                mixIn(out, mel, at, 1.0, true);
            }
        }
    }
    normalize(out, 0.7);
    return out;
}

Buffer jingle(std::vector<double> notes, double step, bool sad) {
    // A sad jingle gets the softer sine and a longer tail, 0.9 s against 0.7 s.
    Buffer b = arpeggio(std::move(notes), step, sad ? 0.9 : 0.7, sad ? Wave::Sine : Wave::Triangle);
    normalize(b, 0.8);
    return b;
}

// ---- the catalogue ---------------------------------------------------------------------------

struct Cue {
    const char* stem;  // written as "<stem>.wav"
    std::function<Buffer()> make;
    double peak = 0.85;  // loudness of the loudest sample
};

// Each entry holds a function, so no sound is computed until main calls make. Stems must be
// unique, because a repeated one would overwrite the earlier file.
std::vector<Cue> catalogue() {
    return {
        // The plain cue set.
        {"pop", [] { return pop(); }},
        {"bounce", [] { return bounce(); }},
        {"click", [] { return click(); }},
        {"chime", [] { return chime(); }},
        {"whoosh", [] { return whoosh(); }},
        {"music_loop", [] { return musicLoop({60, 112, false, 5}); }},

        // The game's named cues.
        {"game_xg", [] { return musicLoop({62, 104, false, 17}); }},  // hub
        {"game_dx", [] { return musicLoop({60, 120, false, 29}); }},  // level
        {"game_boss", [] { return musicLoop({57, 132, true, 41}); }},  // boss and endless
        {"shenl", [] { return jingle({72, 76, 79, 84, 79, 84, 88}, 0.12, false); }},  // win
        {"shib", [] { return jingle({67, 66, 65, 64, 60}, 0.22, true); }},  // lose
        {"good", [] { return arpeggio({72, 79}, 0.08, 0.3); }},
        {"wonderful", [] { return arpeggio({72, 76, 79, 84}, 0.07, 0.35); }},
        {"perfect", [] { return arpeggio({72, 76, 79, 84, 88, 91}, 0.06, 0.45); }},
        {"fant1", [] { return chime(91, 0.35); }},
        {"fant2", [] { return chime(94, 0.35); }},
        {"rus1", [] { return chime(86, 0.6); }},
        {"rus2", [] { return arpeggio({84, 91}, 0.05, 0.4, Wave::Sine); }},
        {"tongb1", [] { return chime(79, 0.5); }},
        {"tongb2", [] { return chime(83, 0.5); }},
        {"shenq5", [] { return beeps(2, 880); }},
        {"zhuangq1", [] { return bounce(1.0); }},
        {"zhuangq2", [] { return bounce(1.15); }},
        {"faq", [] { return whoosh(0.22, 600, 4000); }},
        {"huanq", [] {
             Buffer b = whoosh(0.18, 1500, 500);
             // mixIn never lengthens its target, so an added part has to fit: this click takes
             // 0.06 of 0.18 s.
             mixIn(b, click(), 0);
             return b;
         }},
        {"xiaoc", [] {
             Buffer b(0.5);
             // Four pops of rising pitch, 1.0 to 1.45. The last starts at 0.18 s and ends at 0.34
             // s, inside the buffer.
             for (int i = 0; i < 4; ++i) mixIn(b, pop(1.0 + 0.15 * i), 0.06 * i, 0.7);
             return b;
         }},
        {"bupp", [] { return thud(); }},
        {"xingxs", [] { return sparkle(79, 3, 3); }},
        {"xingcx", [] { return sparkle(84, 4, 4); }},
        {"moj", [] { return whoosh(0.6, 200, 2500); }},
        {"xuanz", [] {
             Buffer b(0.8);
             // Ten clicks at even spacing make a ratchet; the last one ends at 0.69 s.
             for (int i = 0; i < 10; ++i) mixIn(b, click(), 0.07 * i, 0.6);
             return b;
         }},
        {"zhenj", [] { return arpeggio({67, 72, 76, 79, 84}, 0.09, 0.6); }},
        {"feit1", [] {
             Buffer b = whoosh(0.8, 200, 5000);
             mixIn(b, sparkle(84, 6, 6), 0.2, 0.8);
             return b;
         }},
        {"feit2", [] { return hum(2.0); }, 0.35},  // looped while fever runs
        {"jux1", [] { return growl(0.35, 140, 90); }},
        {"jux2", [] { return growl(0.9, 160, 40); }},
        {"shuip", [] {
             Buffer b = whoosh(0.5, 400, 1200);
             // The pops climb from 1.4 to 2.2 in pitch, and the last ends at 0.49 s, just before
             // the buffer does.
             for (int i = 0; i < 5; ++i) mixIn(b, pop(1.4 + 0.2 * i), 0.05 + 0.07 * i, 0.4);
             return b;
         }},
        {"jingn", [] { return explosion(0.9, 80, 3000, 21); }},
        {"shes", [] {
             Buffer b = explosion(0.6, 1500, 9000, 23);
             // A second layer of noise from 0.1 to 0.5 s. Its seed differs from the explosion's,
             // so the two do not simply add up to a louder copy.
             noise(b, 0.1, 0.4, 3000, 8000, 0.6, 0.02, 24);
             return b;
         }},
        {"shuangz", [] {
             Buffer b(0.6);
             mixIn(b, pop(0.8), 0);
             mixIn(b, pop(1.1), 0.12);
             mixIn(b, pop(1.4), 0.24);
             return b;
         }},
        {"caisfs", [] {
             Buffer b = arpeggio({72, 74, 76, 79, 81, 84, 86, 88}, 0.04, 0.4, Wave::Sine);
             mixIn(b, whoosh(0.6, 500, 6000), 0, 0.6);
             return b;
         }},
        {"bossjx", [] { return laugh(); }},
        {"bossdbs", [] { return growl(0.5, 90, 180); }},
        {"bosspd", [] {
             Buffer b = growl(1.2, 200, 30);
             // The blast comes in at 0.3 s, under the falling growl, and ends at 1.1 of 1.2 s.
             mixIn(b, explosion(0.8, 60, 2000, 31), 0.3, 0.7);
             return b;
         }},
        {"bosscq", [] { return whoosh(1.0, 150, 400); }},
        {"xing1", [] { return chime(84, 0.8); }},
        {"xing2", [] { return chime(88, 0.8); }},
        {"xing3", [] { return chime(91, 1.0); }},
        {"kaijm", [] { return whoosh(0.25, 400, 2500); }},
        {"guanjm", [] { return whoosh(0.25, 2500, 400); }},
        {"dianj", [] { return click(); }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    // With no directory after it, --out is ignored and the usage text follows. If it is given more
    // than once, the last one counts.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--out" && i + 1 < argc) out = argv[++i];
    if (out.empty()) {
        std::fprintf(stderr, "usage: soundgen --out DIR\n");
        return 2;
    }
    // Missing parent directories are made too, and an existing directory is no error.
    std::filesystem::create_directories(out);
    int written = 0;
    bool ok = true;
    for (const auto& cue : catalogue()) {
        Buffer b = cue.make();
        // This is the last scaling before writing, so the catalogue's peak sets the level in the
        // file, whatever the recipe did before.
        normalize(b, cue.peak);
        const auto file = out / (std::string(cue.stem) + ".wav");
        if (writeWav(file.string(), b)) {
            ++written;
        } else {
            // One failed file does not stop the rest, but it turns the exit code into 1; 2 is kept
            // for a wrong command line.
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.c_str());
            ok = false;
        }
    }
    std::printf("soundgen: %d sounds into %s\n", written, out.c_str());
    return ok ? 0 : 1;
}
