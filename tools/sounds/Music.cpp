// Music loops of four bars: drums, bass, chords and a plucked tune. Each is drawn twice in a
// row and the second pass is kept, so the echoes of its end run on into its start and the
// loop joins without a seam.
#include <algorithm>
#include <cmath>

#include "tools/sounds/Recipes.h"

namespace sounds {

namespace {

// Equal temperament from note 69 at 440 Hz; twelve notes up double the frequency, so 81 gives 880
// Hz and 57 gives 220 Hz.
float Midi(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// Lies below the MIDI range, so it can't clash with a pitch. Test for it before calling Midi,
// which would turn it into a very low tone.
constexpr int kRest = -1;

// The number of chords sets the number of bars. Render indexes the rest unchecked, so bass needs
// an entry per bar, and tune, kick and snare need eight.
struct Song {
    float bpm;
    uint32_t seed;
    std::vector<std::vector<int>> chords;  // one per bar, MIDI notes
    std::vector<int> bass;                 // roots, one per bar
    std::vector<int> tune;                 // eighth notes, 8 per bar
    const char* kick;                      // eighth-note grids, 'x' hit, '.' none, 8 per bar
    const char* snare;
    // One bar only: Render repeats these 16 steps in each bar, while kick and snare spell out the
    // whole loop.
    const char* hats;  // sixteenths, 16 per bar
    bool bassEighths;
    float tuneGain;
};

Buffer Kick() {
    Buffer b(static_cast<size_t>(Samples(0.3f)));
    Phase ph;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The pitch drops from 135 Hz towards 45 Hz, passing about 78 Hz after 0.03 s.
        // Accumulating phase keeps the wave unbroken as the frequency moves.
        b[static_cast<size_t>(i)] =
            Sine(ph.Step(45.0f + 90.0f * std::exp(-t / 0.03f))) * AttackDecay(i, 0.002f, 0.12f);
    }
    return b;
}

Buffer Snare(uint32_t seed) {
    Noise n(seed);
    Buffer b(static_cast<size_t>(Samples(0.2f)));
    HighPass hp;
    Phase ph;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        b[static_cast<size_t>(i)] = hp.Step(n.Next(), 1500.0f) * Decay(i, 0.05f) * 0.7f +
                                    Sine(ph.Step(190.0f)) * Decay(i, 0.04f) * 0.5f;
    }
    return b;
}

Buffer Hat(uint32_t seed) {
    Noise n(seed);
    Buffer b(static_cast<size_t>(Samples(0.05f)));
    HighPass hp, hp2;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        b[static_cast<size_t>(i)] = hp2.Step(hp.Step(n.Next(), 6500.0f), 6500.0f) * Decay(i, 0.012f);
    }
    return b;
}

Buffer BassNote(float hz, float seconds) {
    Buffer b(static_cast<size_t>(Samples(seconds)));
    Phase ph;
    LowPass lp;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float p = ph.Step(hz);
        const float cutoff = 250.0f + 900.0f * Decay(i, 0.05f);
        // Ramps the last 441 samples to nearly zero. An eighth at 128 bpm ends after 0.21 s, with
        // the decay still near 0.7, so a bare cut would click.
        const float rel = std::min(1.0f, static_cast<float>(static_cast<int>(b.size()) - i) / Samples(0.02f));
        b[static_cast<size_t>(i)] =
            lp.Step(Saw(p, hz / kRate) * 0.6f + Sine(p) * 0.6f, cutoff) * rel * AttackDecay(i, 0.004f, 0.6f);
    }
    return b;
}

// A soft chord: detuned saws through a gentle filter, swelling in.
Buffer Pad(const std::vector<int>& notes, float seconds) {
    Buffer b(static_cast<size_t>(Samples(seconds)));
    // Two oscillators per note, each keeping its own phase. Note 57 sounds at 220.66 and 219.34
    // Hz, which beat about 1.3 times a second.
    std::vector<Phase> ph(notes.size() * 2);
    LowPass lp, lp2;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        float v = 0;
        for (size_t k = 0; k < notes.size(); ++k) {
            const float hz = Midi(static_cast<float>(notes[k]));
            v += Saw(ph[2 * k].Step(hz * 1.003f), hz / kRate) +
                 Saw(ph[2 * k + 1].Step(hz * 0.997f), hz / kRate);
        }
        const float u = static_cast<float>(i) / static_cast<float>(b.size());
        // Rises over the first 15% of the bar and falls over the last 10%, so neighbouring chords
        // meet near silence.
        const float env = std::min(1.0f, u / 0.15f) * std::min(1.0f, (1.0f - u) / 0.1f);
        b[static_cast<size_t>(i)] = lp2.Step(lp.Step(v, 1100.0f), 1400.0f) * env * 0.12f;
    }
    return b;
}

Buffer Render(const Song& s) {
    const float beat = 60.0f / s.bpm;
    const float bar = beat * 4;
    const int bars = static_cast<int>(s.chords.size());
    const int loop = Samples(bar * bars);
    // At 128 bpm a loop is 7.5 s, or 165375 samples. The spare two seconds take what rings past
    // the second pass.
    Buffer mix(static_cast<size_t>(loop * 2 + Samples(2.0f)), 0.0f);
    Buffer kick = Kick();
    Noise n(s.seed);
    for (int pass = 0; pass < 2; ++pass) {
        const int base = pass * loop;
        for (int b = 0; b < bars; ++b) {
            // Rounded from the start of the loop, not added up bar by bar: at 118 bpm four rounded
            // bars of 44847 samples would fall two short of the loop's 179390.
            const int barStart = base + Samples(bar * b);
            MixInto(mix, Pad(s.chords[static_cast<size_t>(b)], bar), barStart, 1.0f);
            const float root = Midi(static_cast<float>(s.bass[static_cast<size_t>(b)]));
            for (int e = 0; e < 8; ++e) {
                const int at = barStart + Samples(beat * 0.5f * e);
                if (s.bassEighths || e % 2 == 0) {
                    // In eighths, the fourth and eighth notes of a bar jump an octave: root 45
                    // goes from 110 Hz to 220 Hz.
                    const float hz = (s.bassEighths && e % 4 == 3) ? root * 2.0f : root;
                    // Stays just under the gap to the next bass note, 0.5 or 1 beat, so bass notes
                    // don't overlap.
                    MixInto(mix, BassNote(hz, beat * (s.bassEighths ? 0.45f : 0.95f)), at, 0.55f);
                }
                if (s.kick[b * 8 + e] == 'x') MixInto(mix, kick, at, 0.9f);
                // The seed follows the step, so hits within a pass get different noise while both
                // passes get the same.
                if (s.snare[b * 8 + e] == 'x')
                    MixInto(mix, Snare(s.seed + static_cast<uint32_t>(b * 8 + e)), at, 0.45f);
                const int note = s.tune[static_cast<size_t>(b * 8 + e)];
                if (note != kRest) {
                    Buffer p = Pluck(Midi(static_cast<float>(note)), beat * 1.5f,
                                     s.seed + 100 + static_cast<uint32_t>(e));
                    MixInto(mix, p, at, s.tuneGain);
                }
            }
            for (int h = 0; h < 16; ++h) {
                if (s.hats[h] != 'x') continue;
                const float accent = h % 4 == 2 ? 1.0f : 0.55f;
                MixInto(mix, Hat(s.seed + 200 + static_cast<uint32_t>(h)),
                        barStart + Samples(beat * 0.25f * h), 0.18f * accent * n.Range(0.8f, 1.0f));
            }
        }
    }
    Reverb(mix, 0.16f, 1.1f);
    Buffer out(mix.begin() + loop, mix.begin() + 2 * loop);
    for (float& v : out) v = SoftClip(v * 1.1f);
    // Edge fades are off because they would leave a dip at the seam on each repeat.
    Finish(out, 0.8f, false);
    return out;
}

Buffer MusicMenu() {
    Song s{118.0f,
           301,
           {{60, 64, 67}, {55, 59, 62, 67}, {57, 60, 64}, {53, 57, 60, 65}},
           {36, 43, 45, 41},
           {76, 79, 84, 79, 76, kRest, 79, kRest, 74, 79, 83, 79, 74, kRest, 71, kRest,
            72, 76, 81, 76, 72, kRest, 76, kRest, 69, 72, 77, 81, 79, kRest, 76, 74},
           "x...x...x...x...x...x...x...x.x.",
           "..x...x...x...x...x...x...x...xx",
           "x.x.x.x.x.x.x.x.",
           false,
           0.35f};
    return Render(s);
}

Buffer MusicGame1() {
    Song s{128.0f,
           302,
           {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
           {45, 41, 36, 43},
           {69, 72, 76, 81, 76, 72, 69, 72, 65, 69, 72, 77, 72, 69, 65, 69,
            67, 72, 76, 79, 76, 72, 67, 72, 67, 71, 74, 79, 74, 71, 69, 71},
           "x...x...x...x...x...x...x...x.xx",
           "..x...x...x...x...x...x...x...x.",
           "xxxxxxxxxxxxxxxx",
           true,
           0.3f};
    return Render(s);
}

Buffer MusicGame2() {
    // Kicks fall on eighths 0, 3 and 6 of a bar, with 5 added in the last. Four bars at 100 bpm
    // last 9.6 s.
    Song s{100.0f,
           303,
           {{50, 53, 57, 60}, {55, 59, 62, 65}, {50, 53, 57, 60}, {57, 60, 64, 67}},
           {38, 43, 38, 45},
           {81, kRest, 77, kRest, 76, 74, kRest, kRest, 71, kRest, 74, kRest, 79, kRest, 77, 76,
            81, kRest, 84, kRest, 81, 77, kRest, kRest, 76, kRest, 79, kRest, 76, kRest, 72, kRest},
           "x..x..x.x..x..x.x..x..x.x..x.xx.",
           "..x...x...x...x...x...x...x...x.",
           "x.x.x.x.x.x.x.x.",
           false,
           0.4f};
    return Render(s);
}

}  // namespace

const std::vector<Recipe>& MusicRecipes() {
    // Built on the first call and kept until exit, so main can hold a pointer to it.
    static const std::vector<Recipe> recipes = {
        {"MusicMenu", MusicMenu},
        {"MusicGame1", MusicGame1},
        {"MusicGame2", MusicGame2},
    };
    return recipes;
}

}  // namespace sounds
