// The game's sound effects: hits, bones, voices, engines, blasts, props and the interface.
#include <algorithm>
#include <cmath>

#include "tools/sounds/Recipes.h"

namespace sounds {

namespace {

// Turns a MIDI note number into hertz in equal temperament: 69 is 440 Hz and 12 more doubles it,
// so 81 gives 880 and 83 about 988.
float Midi(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// A body thud: a falling low tone under a short dull burst.
Buffer Hit(uint32_t seed, float pitch) {
    Noise n(seed);
    Buffer b(static_cast<size_t>(Samples(0.2f)));
    Phase ph;
    LowPass lp;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The pitch drops from 115 Hz towards 55 Hz: after 0.03 s it is 55 + 60 * 0.37, about 77
        // Hz. The pitch argument scales the whole curve.
        const float hz = (55.0f + 60.0f * std::exp(-t / 0.03f)) * pitch;
        const float tone = Sine(ph.Step(hz)) * Decay(i, 0.06f);
        // The cutoff falls from 1800 Hz towards 300 Hz, so the noise is bright only at the moment
        // of impact.
        const float dull = lp.Step(n.Next(), 300.0f + 1500.0f * std::exp(-t / 0.02f)) * Decay(i, 0.035f);
        b[static_cast<size_t>(i)] = SoftClip(1.4f * tone + 1.8f * dull);
    }
    Finish(b, 0.85f);
    return b;
}

// A bone crack: two or three sharp snaps with a short woody ring.
Buffer BoneBreak(uint32_t seed) {
    Noise n(seed);
    Buffer b(static_cast<size_t>(Samples(0.28f)));
    // Even seeds give two snaps and odd ones three, so the seed changes the rhythm as well as the
    // noise.
    const int snaps = 2 + static_cast<int>(seed % 2);
    std::vector<int> at = {0};
    // Each snap falls 12 to 30 ms after the one before it. These draws come from the same
    // generator as the noise below, so adding or reordering any of them changes the whole sound.
    for (int k = 1; k < snaps; ++k) at.push_back(at.back() + Samples(n.Range(0.012f, 0.03f)));
    HighPass hp;
    BandPass wood, wood2;
    const float ring = n.Range(900.0f, 1400.0f);
    Phase low;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        float snap = 0;
        for (size_t k = 0; k < at.size(); ++k) {
            // A snap counts only from its own start; before that, its decay would be asked for a
            // negative time. The later snaps are weaker.
            if (i >= at[k]) snap += Decay(i - at[k], 0.004f) * (k == 0 ? 1.0f : 0.7f);
        }
        const float x = n.Next() * snap;
        const float crack = hp.Step(x, 1800.0f);
        // Two narrow bands are struck by the same noise and ring on after it. The factor 2.3 is
        // not a whole number, which keeps the pair from sounding like one musical note.
        const float body = wood.Step(x, ring, 9.0f) * 3.0f + wood2.Step(x, ring * 2.3f, 12.0f) * 1.5f;
        const float thump = Sine(low.Step(140.0f)) * Decay(i, 0.03f) * 0.5f;
        b[static_cast<size_t>(i)] = crack + body * Decay(i, 0.05f) + thump;
    }
    Finish(b, 0.85f);
    return b;
}

// A voice: a buzzing source shaped by three formants that can move from one vowel to another.
struct Vowel {
    float f1, f2, f3;
};
constexpr Vowel kAh{780, 1200, 2800}, kOh{520, 880, 2600}, kEh{600, 1750, 2700}, kOo{380, 800, 2500};

// pitchAt receives the progress from 0 to 1 rather than seconds, so a longer voice stretches the
// same pitch curve. It is a plain function pointer, so a lambda given here cannot capture
// anything.
Buffer Voice(uint32_t seed, float seconds, float (*pitchAt)(float), Vowel from, Vowel to, float breath) {
    Noise n(seed);
    Buffer b(static_cast<size_t>(Samples(seconds)));
    Phase ph, vib;
    BandPass f1, f2, f3;
    LowPass jitter;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(b.size());
        // Vibrato that quickens from 5.5 to 7 Hz, plus slow random drift. The noise is filtered at
        // 8 Hz, which leaves little of it, hence the extra factor of 8.
        const float wobble =
            1.0f + 0.035f * Sine(vib.Step(5.5f + 1.5f * u)) + 0.02f * jitter.Step(n.Next(), 8.0f) * 8.0f;
        const float hz = pitchAt(u) * wobble;
        const float src = Saw(ph.Step(hz), hz / kRate) * 0.8f + n.Next() * breath;
        // Smoothstep: the vowel leaves and arrives gently. At u = 0.25, k is 0.156, so f1 going
        // from kAh to kOh has moved from 780 to about 739.
        const float k = u * u * (3 - 2 * u);
        const Vowel v{from.f1 + (to.f1 - from.f1) * k, from.f2 + (to.f2 - from.f2) * k,
                      from.f3 + (to.f3 - from.f3) * k};
        const float y =
            f1.Step(src, v.f1, 7.0f) + 0.7f * f2.Step(src, v.f2, 9.0f) + 0.25f * f3.Step(src, v.f3, 12.0f);
        // Fades in over the first 6% and out over the last 30% of the length, which for 1.2 s
        // means 0.07 s and 0.36 s; the voice therefore starts at zero and ends close to it.
        const float env = std::min(1.0f, u / 0.06f) * std::min(1.0f, (1.0f - u) / 0.3f);
        b[static_cast<size_t>(i)] = SoftClip(y * env * 3.0f);
    }
    Finish(b, 0.8f);
    return b;
}

// The pitch climbs from 330 Hz to about 422 halfway and sinks to about 310 as the vowel closes.
Buffer Scream1() {
    return Voice(
        11, 1.2f, [](float u) { return 330.0f + 120.0f * std::sin(u * kPi * 0.8f) - 90.0f * u * u; }, kAh,
        kOh, 0.08f);
}
// Higher and steeper than Scream1: 470 Hz, 540 halfway, then down to 310, because the cubed term
// bites mostly near the end.
Buffer Scream2() {
    return Voice(
        12, 1.1f, [](float u) { return 470.0f + 90.0f * std::sin(u * kPi) - 160.0f * u * u * u; }, kEh, kAh,
        0.1f);
}
// A short cry that falls in a straight line from 230 to 150 Hz.
Buffer Ouch1() {
    return Voice(
        13, 0.38f, [](float u) { return 230.0f - 80.0f * u; }, kAh, kOo, 0.05f);
}
// The sine holds the pitch up at first: 260 Hz, still 255 halfway, then 170 at the end.
Buffer Ouch2() {
    return Voice(
        14, 0.32f, [](float u) { return 260.0f + 40.0f * std::sin(u * kPi) - 90.0f * u; }, kOh, kOo, 0.05f);
}

// An engine at idle: four firing pulses per turn, looping on whole turns.
Buffer EngineLoop() {
    const float fire = 40.0f;  // firings per second; 40 in the 1 s loop
    Noise n(21);
    // The extra 0.05 s is the length given to LoopCrossfade below. The 1 s that remains holds 40
    // firings, ten whole turns of four, so the accents also line up at the seam.
    Buffer b(static_cast<size_t>(Samples(1.05f)));
    Phase ph;
    LowPass lp, lp2;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float p = ph.Step(fire);
        const int cycle = static_cast<int>(static_cast<float>(i) * fire / kRate);
        // The firings of a turn get the strengths 1, 0.65, 0.8, 0.65; the unevenness makes the
        // turn audible instead of one flat 40 Hz buzz.
        const float accent = (cycle % 4 == 0) ? 1.0f : (cycle % 2 == 0 ? 0.8f : 0.65f);
        const float pulse = std::exp(-p * 9.0f) * accent;
        const float body =
            lp.Step(Saw(p, fire / kRate) * 0.5f + pulse * 1.5f + n.Next() * 0.15f * pulse, 420.0f);
        const float rumble = lp2.Step(body, 160.0f);
        b[static_cast<size_t>(i)] = SoftClip(body * 2.2f + rumble * 1.5f);
    }
    LoopCrossfade(b, 0.05f);
    // The looping sounds pass false here, while the one-shot sounds leave this argument at its
    // default; a new loop should do as the other loops do.
    Finish(b, 0.8f, false);
    return b;
}

// A rocket thruster: a steady roar of filtered noise.
Buffer ThrusterLoop() {
    Noise n(22);
    Buffer b(static_cast<size_t>(Samples(1.1f)));
    BandPass roar;
    LowPass low;
    Phase flutter;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float x = n.Next();
        // Moves the band between about 550 and 750 Hz eleven times a second, which is a whole
        // number of swings in the 1 s left after the 0.1 s crossfade.
        const float f = 1.0f + 0.15f * Sine(flutter.Step(11.0f));
        b[static_cast<size_t>(i)] = (roar.Step(x, 650.0f * f, 1.2f) * 1.4f + low.Step(x, 180.0f) * 2.5f);
    }
    LoopCrossfade(b, 0.1f);
    Finish(b, 0.75f, false);
    return b;
}

// A blast: a crack, a falling boom and a roar that darkens as it fades.
Buffer Explosion(uint32_t seed, float seconds, float weight) {
    Noise n(seed);
    Buffer b(static_cast<size_t>(Samples(seconds)));
    Phase boom;
    LowPass roar, roar2;
    HighPass crack;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float x = n.Next();
        const float hz = (35.0f + 50.0f * std::exp(-t / 0.12f)) * (1.2f - 0.2f * weight);
        const float low = Sine(boom.Step(hz)) * AttackDecay(i, 0.005f, 0.3f * weight);
        const float cutoff = 180.0f + 4000.0f * std::exp(-t / (0.15f * weight));
        // Two filters in series with one moving cutoff remove the highs more steeply than one
        // would; each keeps its own state, so they cannot share an object.
        const float body = roar2.Step(roar.Step(x, cutoff), cutoff) * AttackDecay(i, 0.004f, 0.45f * weight);
        const float snap = crack.Step(x, 2500.0f) * Decay(i, 0.015f);
        b[static_cast<size_t>(i)] = SoftClip(1.6f * low + 2.4f * body + 0.6f * snap);
    }
    // Reverb lengthens the buffer and changes its level, so it comes before Finish here and in the
    // other effects that use it.
    Reverb(b, 0.18f, 1.3f);
    Finish(b, 0.9f);
    return b;
}

// Wheels throwing up gravel.
Buffer WheelDust() {
    Noise n(31);
    Buffer b(static_cast<size_t>(Samples(0.4f)));
    BandPass grit;
    LowPass grain;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        // Slow noise with its negative half cut off gives separate bursts, so the grit comes in
        // spurts over a steady floor of 0.3. The next statement draws fresh noise for the grit
        // itself.
        const float crackle = std::max(0.0f, grain.Step(n.Next(), 60.0f) * 12.0f);
        b[static_cast<size_t>(i)] =
            grit.Step(n.Next(), 2600.0f, 0.9f) * (0.3f + crackle) * AttackDecay(i, 0.03f, 0.14f);
    }
    Finish(b, 0.7f);
    return b;
}

// Inharmonic partials with their own decays: struck metal, bells, coins.
struct Partial {
    float hz, gain, decay;
};
Buffer Struck(const std::vector<Partial>& partials, float seconds, float noiseGain, uint32_t seed,
              float noiseDecay = 0.01f) {
    Noise n(seed);
    Buffer b(static_cast<size_t>(Samples(seconds)));
    // Each partial needs its own running phase, because every one advances at a different rate.
    std::vector<Phase> ph(partials.size());
    HighPass hp;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        float v = 0;
        for (size_t k = 0; k < partials.size(); ++k) {
            v += Sine(ph[k].Step(partials[k].hz)) * partials[k].gain *
                 AttackDecay(i, 0.001f, partials[k].decay);
        }
        v += hp.Step(n.Next(), 1500.0f) * noiseGain * Decay(i, noiseDecay);
        b[static_cast<size_t>(i)] = v;
    }
    // The result is already finished when it is returned; callers that mix more into it call
    // Finish again for the sum.
    Finish(b, 0.8f);
    return b;
}

// A metallic clank: five partials at unrelated pitches, the higher ones dying sooner, with a
// strong burst of noise and a low Hit laid under it from the first sample.
Buffer Crash1() {
    Buffer b = Struck({{420, 1.0f, 0.12f},
                       {1130, 0.7f, 0.08f},
                       {1710, 0.5f, 0.06f},
                       {2630, 0.35f, 0.05f},
                       {3400, 0.2f, 0.03f}},
                      0.5f, 1.2f, 41, 0.03f);
    Buffer thud = Hit(42, 0.9f);
    MixInto(b, thud, 0, 0.8f);
    Finish(b, 0.85f);
    return b;
}

// A wooden part breaking off: a dull knock and splinters.
Buffer Crash2() {
    Noise n(43);
    Buffer b(static_cast<size_t>(Samples(0.4f)));
    BandPass knock, splinter;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float x = n.Next();
        // One draw decides whether a splinter falls on this sample and a second gives its size, so
        // the filter is struck by scattered single samples instead of steady noise.
        const float grains = n.Next() > 0.93f ? n.Next() : 0.0f;
        b[static_cast<size_t>(i)] = knock.Step(x, 320.0f, 3.0f) * 3.0f * Decay(i, 0.06f) +
                                    splinter.Step(grains, 2200.0f, 2.0f) * 2.0f * Decay(i, 0.12f);
    }
    Buffer thud = Hit(44, 1.1f);
    MixInto(b, thud, 0, 0.7f);
    Finish(b, 0.85f);
    return b;
}

// Glass shattering: a burst and a shower of small high tinkles.
Buffer GlassBreak() {
    Noise n(51);
    Buffer b(static_cast<size_t>(Samples(0.9f)));
    HighPass hp;
    for (int i = 0; i < static_cast<int>(b.size()); ++i)
        b[static_cast<size_t>(i)] = hp.Step(n.Next(), 3000.0f) * Decay(i, 0.04f);
    for (int k = 0; k < 26; ++k) {
        // The power crowds the tinkles towards the start: a draw of 0.5 becomes 0.29 and lands at
        // 0.13 s. The latest starts by 0.45 s and lasts 0.2 s, which fits in the 0.9 s buffer.
        const float at = 0.45f * std::pow(n.Range(0.0f, 1.0f), 1.8f);
        const float hz = n.Range(2500.0f, 6200.0f);
        Buffer tink = Struck({{hz, 1.0f, n.Range(0.03f, 0.09f)}, {hz * 1.47f, 0.4f, 0.03f}}, 0.2f, 0.0f,
                             52 + static_cast<uint32_t>(k));
        // Later pieces are quieter: one at 0.45 s keeps only 0.55 of its drawn gain.
        MixInto(b, tink, Samples(at), n.Range(0.15f, 0.45f) * (1.0f - at));
    }
    Finish(b, 0.8f);
    return b;
}

// A saw blade turning (idle) and biting (active); both loop on whole cycles.
Buffer SawLoop(float hz, float grind, uint32_t seed) {
    Noise n(seed);
    // Without the 0.05 s for the crossfade, 0.5 s remains: 60 cycles at 120 Hz, 80 at 160 Hz and
    // 10 of the 20 Hz modulation. Another pitch needs an even number of hertz to close the loop in
    // the same way.
    Buffer b(static_cast<size_t>(Samples(0.55f)));
    Phase ph, am;
    LowPass lp;
    BandPass bite;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float p = ph.Step(hz);
        const float buzz = lp.Step(Saw(p, hz / kRate) + 0.5f * Square(p, hz / kRate), 1800.0f);
        const float mod = 0.85f + 0.15f * Sine(am.Step(20.0f));
        // With grind at 0 the noise term vanishes and only the buzz is left, which is how SawIdle
        // uses it.
        b[static_cast<size_t>(i)] = buzz * mod + grind * bite.Step(n.Next(), 3200.0f, 2.0f) * 3.0f * mod;
    }
    LoopCrossfade(b, 0.05f);
    Finish(b, 0.6f, false);
    return b;
}
Buffer SawIdle() {
    return SawLoop(120.0f, 0.0f, 61);
}
Buffer SawActive() {
    return SawLoop(160.0f, 0.8f, 62);
}

// Thunder: a close crack and a long rolling rumble.
Buffer Thunder() {
    Noise n(71);
    Buffer b(static_cast<size_t>(Samples(2.6f)));
    LowPass rumble, rumble2, swell;
    HighPass crack;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float x = n.Next();
        // Noise slower than 3 Hz, made positive and boosted, raises the rumble above a floor of
        // 0.6 at random, so it rolls instead of fading evenly.
        const float slow = 0.6f + 0.8f * std::fabs(swell.Step(n.Next(), 3.0f) * 25.0f);
        const float roll = rumble2.Step(rumble.Step(x, 260.0f), 260.0f) * slow * AttackDecay(i, 0.05f, 0.8f);
        float snaps = 0;
        for (float at : {0.0f, 0.03f, 0.07f, 0.16f}) {
            // The test is needed because the exponent is positive before a snap's time: at t = 0
            // the one at 0.16 s would add about 600,000.
            if (t >= at) snaps += std::exp(-(t - at) / 0.012f);
        }
        b[static_cast<size_t>(i)] = SoftClip(roll * 5.0f + crack.Step(x, 1200.0f) * snaps * 0.9f);
    }
    Reverb(b, 0.2f, 1.5f);
    Finish(b, 0.9f);
    return b;
}

// Air moving fast: noise swept through a band.
Buffer Sweep(uint32_t seed, float seconds, float fromHz, float peakHz, float toHz, float q) {
    Noise n(seed);
    Buffer b(static_cast<size_t>(Samples(seconds)));
    BandPass bp;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(b.size());
        const float hz =
            u < 0.5f ? fromHz + (peakHz - fromHz) * (u * 2) : peakHz + (toHz - peakHz) * (u * 2 - 1);
        const float env = std::sin(kPi * u);
        // The squared sine starts and ends at zero and is 0.5 at a quarter of the length, so the
        // sound swells and leaves smoothly.
        b[static_cast<size_t>(i)] = bp.Step(n.Next(), hz, q) * env * env;
    }
    Finish(b, 0.7f);
    return b;
}

// The rush of air comes from Sweep; the string is a triangle tone sagging from 190 towards 160 Hz,
// shorter than the sweep, so the air is heard last.
Buffer ArrowShoot() {
    Buffer b = Sweep(81, 0.28f, 900.0f, 3200.0f, 1500.0f, 1.5f);
    Buffer twang(static_cast<size_t>(Samples(0.2f)));
    Phase ph;
    for (int i = 0; i < static_cast<int>(twang.size()); ++i) {
        const float hz = 190.0f - 30.0f * static_cast<float>(i) / static_cast<float>(twang.size());
        twang[static_cast<size_t>(i)] = Triangle(ph.Step(hz)) * Decay(i, 0.06f);
    }
    MixInto(b, twang, 0, 0.6f);
    Finish(b, 0.75f);
    return b;
}

// A knock around 650 Hz over a 120 Hz thump that fades more slowly.
Buffer ArrowHit() {
    Noise n(82);
    Buffer b(static_cast<size_t>(Samples(0.22f)));
    BandPass wood;
    Phase low;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        b[static_cast<size_t>(i)] = wood.Step(n.Next(), 650.0f, 4.0f) * 3.0f * Decay(i, 0.03f) +
                                    Sine(low.Step(120.0f)) * Decay(i, 0.05f) * 0.8f;
    }
    Finish(b, 0.8f);
    return b;
}

// A spring: a wobbling tone.
Buffer Spring() {
    Buffer b(static_cast<size_t>(Samples(0.55f)));
    Phase ph, wob;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        // The pitch swings by up to 90 Hz around 200, 13 times a second, and the swing shrinks as
        // it fades; the last term makes the very start higher.
        const float hz = 200.0f + 90.0f * Sine(wob.Step(13.0f)) * Decay(i, 0.3f) + 60.0f * Decay(i, 0.05f);
        const float p = ph.Step(hz);
        b[static_cast<size_t>(i)] = (Triangle(p) * 0.7f + Sine(p) * 0.3f) * AttackDecay(i, 0.004f, 0.22f);
    }
    Finish(b, 0.75f);
    return b;
}

// A bell-like note: a few harmonics, the upper ones fading faster.
Buffer Bell(float hz, float seconds, float decay) {
    // For 1000 Hz the partials are 1000, 2000 and 3010, the last slightly off to give the note
    // some shimmer. The noise gain is 0, so the seed has no effect.
    return Struck({{hz, 1.0f, decay}, {hz * 2.0f, 0.35f, decay * 0.5f}, {hz * 3.01f, 0.12f, decay * 0.3f}},
                  seconds, 0.0f, 1);
}

// Two notes, the second entering at 0.07 s while the first fades quickly; the higher one is left
// to ring.
Buffer Coin() {
    Buffer b = Bell(Midi(83), 0.5f, 0.05f);      // B5
    Buffer high = Bell(Midi(88), 0.45f, 0.18f);  // E6
    MixInto(b, high, Samples(0.07f));
    Finish(b, 0.75f);
    return b;
}

// A rising C major chord, its notes 0.055 s apart. Each is softer than the one before but rings
// longer, from 0.09 up to 0.21. The buffer starts empty and takes its length from what is mixed
// in.
Buffer AddCoin() {
    Buffer b;
    const float notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int k = 0; k < 4; ++k)
        MixInto(b, Bell(Midi(notes[k]), 0.35f, 0.09f + 0.04f * k), Samples(0.055f * k), 1.0f - 0.1f * k);
    Reverb(b, 0.15f, 0.7f);
    Finish(b, 0.75f);
    return b;
}

// One bright strike of 0.12 s with no reverb, short enough for SlotWin to scatter many copies of
// it.
Buffer CoinClink() {
    return Struck({{3150, 1.0f, 0.045f}, {4720, 0.6f, 0.03f}, {6080, 0.35f, 0.02f}}, 0.12f, 0.15f, 91,
                  0.004f);
}

// The slot machine's reels running: a fast clatter of symbols going by over a low whirr;
// one second that loops.
Buffer SlotSpin() {
    Noise n(98);
    Buffer b(static_cast<size_t>(Samples(1.0f)), 0.0f);
    const Buffer clack = Struck({{1500, 1.0f, 0.01f}, {2600, 0.4f, 0.006f}}, 0.04f, 0.4f, 99, 0.003f);
    for (int k = 0; k < 16; ++k) MixInto(b, clack, Samples(static_cast<float>(k) / 16.0f), 0.55f);
    // Sets the length back to exactly one second whatever the mixing did to it. The last clack
    // starts at 0.9375 s and lasts 0.04 s, so none is cut, and the 70 Hz hum closes on a whole
    // cycle.
    b.resize(static_cast<size_t>(Samples(1.0f)));
    Phase hum;
    LowPass lp;
    for (int i = 0; i < static_cast<int>(b.size()); ++i)
        b[static_cast<size_t>(i)] += 0.12f * Saw(hum.Step(70.0f), 70.0f / kRate) + 0.25f * lp.Step(n.Next(), 400.0f);
    Finish(b, 0.6f, false);
    return b;
}

// The lever pulled: a ratchet of clicks and a clunk at the bottom.
Buffer SlotLever() {
    Buffer b;
    const Buffer click = Struck({{2100, 1.0f, 0.005f}}, 0.025f, 0.5f, 100, 0.002f);
    // Clicks fall every 0.035 s up to 0.14 s, and the clunk follows after a slightly longer gap at
    // 0.19 s.
    for (int k = 0; k < 5; ++k) MixInto(b, click, Samples(0.035f * k), 0.6f);
    MixInto(b, Hit(101, 0.7f), Samples(0.19f), 0.8f);
    Finish(b, 0.75f);
    return b;
}

// The win: a rising fanfare of bells ringing out over a shower of coins.
Buffer SlotWin() {
    Buffer b;
    const float notes[] = {72, 76, 79, 84, 88, 91};  // C5 E5 G5 C6 E6 G6
    for (int k = 0; k < 6; ++k)
        MixInto(b, Bell(Midi(notes[k]), 0.9f, 0.18f + 0.05f * k), Samples(0.09f * k), 1.0f - 0.08f * k);
    // The top C enters 0.15 s after the last note of the run and lasts until 1.8 s, past the end
    // of the coins, which start between 0.55 and 1.45 s.
    MixInto(b, Bell(Midi(96), 1.2f, 0.5f), Samples(0.6f), 0.9f);
    const Buffer clink = CoinClink();
    Noise n(102);
    for (int k = 0; k < 14; ++k) MixInto(b, clink, Samples(0.55f + n.Range(0.0f, 0.9f)), 0.35f);
    Reverb(b, 0.2f, 0.9f);
    Finish(b, 0.8f);
    return b;
}

// Struck has already finished this; the second Finish brings it to the lower setting used for the
// interface.
Buffer Click() {
    Buffer b = Struck({{1900, 1.0f, 0.006f}, {3800, 0.3f, 0.004f}}, 0.05f, 0.2f, 92, 0.002f);
    Finish(b, 0.6f);
    return b;
}

Buffer Whoosh() {
    return Sweep(93, 0.35f, 400.0f, 2400.0f, 700.0f, 1.2f);
}

Buffer Tick() {
    return Struck({{2900, 1.0f, 0.008f}}, 0.03f, 0.3f, 94, 0.003f);
}

// A rising G major chord of plucked strings, 0.06 s apart, each with its own seed so that their
// noise differs.
Buffer Claim() {
    Buffer b;
    const float notes[] = {79, 83, 86, 91};  // G5 B5 D6 G6
    for (int k = 0; k < 4; ++k)
        MixInto(b, Pluck(Midi(notes[k]), 0.5f, 95 + static_cast<uint32_t>(k)), Samples(0.06f * k));
    Reverb(b, 0.15f, 0.8f);
    Finish(b, 0.75f);
    return b;
}

// The lucky wheel's pegs clicking past the pointer, twelve a second; one second that loops.
Buffer WheelSpin() {
    Buffer b(static_cast<size_t>(Samples(1.0f)), 0.0f);
    const Buffer tick = Struck({{2300, 1.0f, 0.006f}, {3500, 0.35f, 0.004f}}, 0.035f, 0.35f, 97, 0.002f);
    for (int k = 0; k < 12; ++k) MixInto(b, tick, Samples(static_cast<float>(k) / 12.0f));
    // Keeps the loop at one second, so the step from the last tick at 11/12 s to the first of the
    // next round equals the others.
    b.resize(static_cast<size_t>(Samples(1.0f)));
    Finish(b, 0.6f, false);
    return b;
}

// For 0.5 s a whistle climbs from 1300 to 2500 Hz while it grows louder; then comes the burst,
// whose fades count from the pop and not from the start of the buffer.
Buffer Firework() {
    Noise n(96);
    Buffer b(static_cast<size_t>(Samples(1.3f)));
    Phase whistle;
    const int pop = Samples(0.5f);
    HighPass hp;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        float v = 0;
        if (i < pop) {
            const float u = static_cast<float>(i) / pop;
            v += Sine(whistle.Step(1300.0f + 1200.0f * u)) * 0.2f * u;
        } else {
            v += hp.Step(n.Next(), 500.0f) * Decay(i - pop, 0.06f) * 1.5f;
            // Random crackles fade more slowly than the bang, so they remain audible after it.
            if (n.Next() > 0.985f) v += n.Next() * 0.8f * Decay(i - pop, 0.4f);
        }
        b[static_cast<size_t>(i)] = v;
    }
    Reverb(b, 0.2f, 1.2f);
    Finish(b, 0.8f);
    return b;
}

}  // namespace

// Ties each name to a function that renders it. The table is built on the first call and holds
// only functions, so no sound is made here, and the returned reference stays valid.
const std::vector<Recipe>& EffectRecipes() {
    static const std::vector<Recipe> recipes = {
        {"Hit1", [] { return Hit(1, 1.0f); }},
        {"Hit2", [] { return Hit(2, 0.85f); }},
        {"Hit3", [] { return Hit(3, 1.15f); }},
        {"BoneBreak1", [] { return BoneBreak(4); }},
        {"BoneBreak2", [] { return BoneBreak(5); }},
        {"BoneBreak3", [] { return BoneBreak(6); }},
        {"Scream1", Scream1},
        {"Scream2", Scream2},
        {"Ouch1", Ouch1},
        {"Ouch2", Ouch2},
        {"EngineLoop", EngineLoop},
        {"ThrusterLoop", ThrusterLoop},
        {"Explosion1", [] { return Explosion(7, 1.4f, 1.0f); }},
        {"Explosion2", [] { return Explosion(8, 2.0f, 1.5f); }},
        {"WheelDust", WheelDust},
        {"Crash1", Crash1},
        {"Crash2", Crash2},
        {"GlassBreak", GlassBreak},
        {"SawIdle", SawIdle},
        {"SawActive", SawActive},
        {"Thunder", Thunder},
        {"ArrowShoot", ArrowShoot},
        {"ArrowHit", ArrowHit},
        {"Spring", Spring},
        {"Coin", Coin},
        {"AddCoin", AddCoin},
        {"CoinClink", CoinClink},
        {"SlotSpin", SlotSpin},
        {"SlotLever", SlotLever},
        {"SlotWin", SlotWin},
        {"Click", Click},
        {"Whoosh", Whoosh},
        {"Tick", Tick},
        {"Claim", Claim},
        {"WheelSpin", WheelSpin},
        {"Firework", Firework},
    };
    return recipes;
}

// Adds an echoing room to b in place: four combs side by side build the echoes, two all-passes in
// a row blur them, and the result is blended with the original. The buffer usually comes back
// longer.
void Reverb(Buffer& b, float wet, float size) {
    const int combs[] = {1116, 1188, 1277, 1356};
    const int allpasses[] = {556, 441};
    const size_t tail = static_cast<size_t>(Samples(0.4f * size));
    Buffer dry = b;
    dry.resize(b.size() + tail, 0.0f);
    Buffer out(dry.size(), 0.0f);
    for (int c : combs) {
        // The delays are counted at 44100 Hz and converted to kRate, so 1116 is 25 ms at any rate
        // and 38 ms at size 1.5. The minimum of 1 below keeps the line from being empty, which
        // would break the modulo.
        const size_t d = static_cast<size_t>(static_cast<float>(c) * size * kRate / 44100.0f);
        std::vector<float> line(std::max<size_t>(1, d), 0.0f);
        size_t idx = 0;
        float damp = 0;
        for (size_t i = 0; i < dry.size(); ++i) {
            const float y = line[idx];
            // Smoothing the fed-back signal makes the highs die first, and the factor 0.78, being
            // below 1, makes every round weaker so that the echo dies out.
            damp = y * 0.6f + damp * 0.4f;
            line[idx] = dry[i] + damp * 0.78f;
            idx = (idx + 1) % line.size();
            out[i] += y * 0.25f;
        }
    }
    for (int a : allpasses) {
        const size_t d = static_cast<size_t>(static_cast<float>(a) * size * kRate / 44100.0f);
        std::vector<float> line(std::max<size_t>(1, d), 0.0f);
        size_t idx = 0;
        // Works in place, so the second pass blurs the output of the first.
        for (float& v : out) {
            const float buffered = line[idx];
            const float y = -v + buffered;
            line[idx] = v + buffered * 0.5f;
            idx = (idx + 1) % line.size();
            v = y;
        }
    }
    b.resize(dry.size(), 0.0f);
    // A wet of 0.2 means 80% original and 20% echo; past the original's end dry is zero and only
    // the echo is left.
    for (size_t i = 0; i < b.size(); ++i) b[i] = dry[i] * (1.0f - wet) + out[i] * wet;
    // Drop the silent end of the tail.
    size_t end = b.size();
    while (end > 1 && std::fabs(b[end - 1]) < 1e-4f) --end;
    b.resize(end);
}

}  // namespace sounds
