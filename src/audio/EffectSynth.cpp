/*
 * Renders the game's sound effects from arithmetic, one recipe per clip name. synthesizeEffect()
 * looks the name up in recipes(); the recipe layers tones, filtered noise, drums, strikes and
 * horns into a float Track, and finish() scales the sum and turns it into 16-bit stereo. Layers
 * add up freely before that scaling, so the amplitudes in a recipe matter only relative to each
 * other. Looping clips use a wrapping Track and wind filtered in a circle, so their end runs into
 * their start. Noise seeds are fixed numbers, and nothing is cached: each request renders the clip
 * again.
 */
#include "audio/EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace territory {
namespace {

constexpr double rate = Clip::sampleRate;
constexpr double twoPi = 6.283185307179586;

// A stereo float buffer the effects are drawn into; loops wrap their events round the end.
struct Track {
    // l must stay declared before r, because the constructor sizes r from l and members are
    // initialised in declaration order.
    std::vector<float> l, r;
    bool wrap = false;
    explicit Track(double seconds, bool loop = false)
        : l(static_cast<std::size_t>(seconds * rate)), r(l.size()), wrap(loop) {}
    std::size_t size() const { return l.size(); }
    // Pan runs from -1 (left) to 1 (right); 0 gives both sides the full value, and 0.3 gives 0.7
    // of it to the left and 1.3 to the right. Without wrap, samples outside the track are dropped.
    void add(long i, float v, float pan = 0) {
        // The remainder of a negative index is negative in C++, hence the second addition: in a
        // loop of 384000 samples, -1 becomes 383999.
        if (wrap) i = ((i % long(size())) + long(size())) % long(size());
        if (i < 0 || i >= long(size())) return;
        l[std::size_t(i)] += v * (1 - pan) ;
        r[std::size_t(i)] += v * (1 + pan);
    }
};

// Deterministic noise: every effect seeds its own.
struct Noise {
    std::uint32_t state;
    // A xorshift generator whose state is zero yields zero forever; the added 1 keeps a seed of 0
    // usable.
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 1) {}
    // Each call advances the state, so effects that share one generator between layers depend on
    // the order and length of those layers: lengthening an early noise burst changes every later
    // random value.
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

enum class Wave { Sine, Triangle, Square, Saw };

// Phase counts in cycles, and only its fraction is used, so callers may let it grow without bound.
double wave(Wave w, double phase) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(twoPi * p);
        case Wave::Triangle: return 4 * std::abs(p - 0.5) - 1;
        case Wave::Square: return p < 0.5 ? 0.7 : -0.7;
        case Wave::Saw: return 2 * p - 1;
    }
    return 0;
}

// A tone gliding from f0 to f1 with a short attack and an exponential decay (decay = time to -60 dB).
void tone(Track& t, double start, double dur, double f0, double f1, double amp, Wave w = Wave::Sine,
          double attack = 0.004, double decay = -1, float pan = 0, double vibrato = 0) {
    // A decay longer than the duration leaves the tone audible until the release cuts it: with
    // decay at twice dur, it has fallen only about 30 dB by the end.
    if (decay < 0) decay = dur;
    const long n = long(dur * rate);
    const long s0 = long(start * rate);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        const double x = double(i) / rate;
        // The glide is even in pitch rather than in Hz: halfway from 200 to 800 it is at 400. Both
        // frequencies must be above zero for this. Vibrato is a fraction of the frequency,
        // swinging 5.5 times a second.
        const double f = f0 * std::pow(f1 / f0, x / dur) * (1 + vibrato * std::sin(twoPi * 5.5 * x));
        // Summing the phase sample by sample keeps the wave continuous while the frequency moves;
        // multiplying the current frequency by the time would bend the pitch.
        phase += f / rate;
        // exp(-6.9) is about 0.001, which is -60 dB. The decay runs from the very start, so a slow
        // attack does not peak where it ends: with attack 0.35 and decay 0.9 the top comes at 0.9
        // / 6.9, about 0.13 s.
        double env = std::min(1.0, x / attack) * std::exp(-6.9 * x / decay);
        const double release = std::min(1.0, (dur - x) / 0.01);  // no click at the end
        env *= std::max(0.0, release);
        t.add(s0 + i, float(amp * env * wave(w, phase)), pan);
    }
}

// A noise burst through a state-variable band-pass whose centre moves from c0 to c1 Hz.
void noise(Track& t, Noise& rng, double start, double dur, double c0, double c1, double amp, double q = 1.0,
           double attack = 0.003, double decay = -1, float pan = 0, double lowMix = 0) {
    if (decay < 0) decay = dur;
    const long n = long(dur * rate);
    const long s0 = long(start * rate);
    double low = 0, band = 0;
    for (long i = 0; i < n; ++i) {
        const double x = double(i) / rate;
        const double c = c0 * std::pow(c1 / c0, x / dur);
        // The centre is capped at a sixth of the rate, 8000 Hz, where the coefficient reaches 2 *
        // sin(pi / 6) = 1; this kind of filter becomes unstable when the coefficient grows too
        // large.
        const double f = 2 * std::sin(3.14159265 * std::min(c, rate / 6) / rate);
        const double in = rng.next();
        // The order of the three updates matters: low uses the band value of the previous sample,
        // high uses the new low, and band then takes in the new high.
        low += f * band;
        const double high = in - low - band / q;
        band += f * high;
        double env = std::min(1.0, x / attack) * std::exp(-6.9 * x / decay);
        env *= std::max(0.0, std::min(1.0, (dur - x) / 0.01));
        // lowMix blends the filter's two outputs: 0 keeps only the band around the centre, while
        // higher values let in more of the rumble beneath it.
        t.add(s0 + i, float(amp * env * (band * (1 - lowMix) + low * lowMix)), pan);
    }
}

// A drum: a pitch-dropping sine with a little noise on the attack.
void drum(Track& t, Noise& rng, double start, double f0, double f1, double dur, double amp, float pan = 0) {
    // The body fades within 0.8 of the duration, while the noise on the attack lasts 50 ms
    // whatever the drum's length.
    tone(t, start, dur, f0, f1, amp, Wave::Sine, 0.002, dur * 0.8, pan);
    noise(t, rng, start, 0.05, 2000, 600, amp * 0.5, 0.8, 0.001, 0.04, pan);
}

// A metal strike: inharmonic partials that ring.
void metal(Track& t, double start, double base, double dur, double amp, float pan = 0) {
    // Position in the list sets the ring time as well as the strength: entry k decays over dur /
    // (1 + k / 2), so the first rings for all of dur and the last for a third of it.
    const double ratios[] = {1.0, 2.76, 5.40, 8.93, 1.49};
    const double amps[] = {1.0, 0.6, 0.4, 0.25, 0.5};
    for (int k = 0; k < 5; ++k) tone(t, start, dur, base * ratios[k], base * ratios[k], amp * amps[k], Wave::Sine, 0.001, dur / (1 + k * 0.5), pan);
}

// Note 69 is 440 Hz and every 12 notes double the frequency, so 81 is 880 Hz and 57 is 220 Hz.
double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

// A bell-like ping: a sine with a quieter octave and twelfth.
void ping(Track& t, double start, double note, double dur, double amp, float pan = 0) {
    const double f = midi(note);
    tone(t, start, dur, f, f, amp, Wave::Sine, 0.002, dur, pan);
    tone(t, start, dur * 0.6, 2 * f, 2 * f, amp * 0.35, Wave::Sine, 0.002, dur * 0.5, pan);
    tone(t, start, dur * 0.4, 3 * f, 3 * f, amp * 0.15, Wave::Sine, 0.002, dur * 0.3, pan);
}

// A brass-like note: a saw softened by a mild low-pass, with a swell.
void horn(Track& t, double start, double note, double dur, double amp, float pan = 0) {
    // The note is drawn on a track of its own so that the low-pass touches nothing already in t.
    // The extra 50 ms let the filter die away after the saws stop.
    Track part(dur + 0.05);
    tone(part, 0, dur, midi(note), midi(note), amp, Wave::Saw, 0.04, dur * 3, 0, 0.004);
    // A second saw 0.3 % sharp beats slowly against the first: at 440 Hz, about 1.3 times a
    // second.
    tone(part, 0, dur, midi(note) * 1.003, midi(note) * 1.003, amp * 0.5, Wave::Saw, 0.05, dur * 3, 0, 0.004);
    float lpL = 0;
    for (std::size_t i = 0; i < part.size(); ++i) {
        // Reading the left side is enough, since both tones were drawn at pan 0 and the sides are
        // equal; the real pan is applied when adding to t.
        lpL += 0.12f * (part.l[i] - lpL);
        t.add(long(start * rate) + long(i), lpL, pan);
    }
}

// Runs a one-pole low-pass twice round a loop, so the filter state at the seam matches.
void circularLowpass(std::vector<float>& x, float k) {
    float y = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (float& v : x) {
            y += k * (v - y);
            // The first pass only brings y to the value it has at the end of the loop. Writing in
            // that pass too would filter the samples twice.
            if (pass == 1) v = y;
        }
    }
}

// Scales the clip so its loudest sample sits at the given fraction of full scale.
std::shared_ptr<const Clip> finish(const std::string& name, Track& t, double peakFraction) {
    // The small floor keeps a silent track from dividing by zero; its samples then stay 0.
    float peak = 1e-9f;
    for (std::size_t i = 0; i < t.size(); ++i) peak = std::max({peak, std::abs(t.l[i]), std::abs(t.r[i])});
    // One gain serves both sides, which preserves the panning. A peak of 2.0 with fraction 0.7
    // gives a gain of about 11468. The fraction must not exceed 1, or the loudest samples no
    // longer fit in 16 bits.
    const float gain = static_cast<float>(peakFraction * 32767.0 / peak);
    auto clip = std::make_shared<Clip>();
    clip->name = name;
    clip->samples.reserve(t.size() * 2);
    for (std::size_t i = 0; i < t.size(); ++i) {
        clip->samples.push_back(static_cast<std::int16_t>(std::lround(t.l[i] * gain)));
        clip->samples.push_back(static_cast<std::int16_t>(std::lround(t.r[i] * gain)));
    }
    return clip;
}

using Recipe = std::function<std::shared_ptr<const Clip>(const std::string&)>;

std::shared_ptr<const Clip> click(const std::string& n) {
    Track t(0.08);
    Noise rng(2);
    tone(t, 0, 0.05, 1800, 1200, 0.6, Wave::Triangle, 0.0005, 0.025);
    noise(t, rng, 0, 0.02, 4000, 3000, 0.4, 1.5, 0.0005, 0.01);
    return finish(n, t, 0.7);
}

std::shared_ptr<const Clip> tab(const std::string& n) {
    Track t(0.1);
    Noise rng(3);
    tone(t, 0, 0.07, 900, 1100, 0.6, Wave::Sine, 0.001, 0.05);
    noise(t, rng, 0, 0.03, 2500, 2500, 0.25, 1.0, 0.0005, 0.015);
    return finish(n, t, 0.65);
}

std::shared_ptr<const Clip> toggle(const std::string& n) {
    Track t(0.16);
    // The second tone starts just as the first ends, a fifth higher (660 to 990 Hz).
    tone(t, 0, 0.06, 660, 660, 0.5, Wave::Triangle, 0.001, 0.05);
    tone(t, 0.06, 0.09, 990, 990, 0.5, Wave::Triangle, 0.001, 0.07);
    return finish(n, t, 0.65);
}

std::shared_ptr<const Clip> buying(const std::string& n) {
    Track t(0.9);
    Noise rng(6);
    noise(t, rng, 0, 0.06, 3000, 1500, 0.6, 0.7, 0.001, 0.05);  // the drawer
    metal(t, 0.05, 1400, 0.7, 0.35);                             // the bell
    const double sparkle[] = {88, 91, 95, 100};
    // The four pings climb 70 ms apart, alternating left and right; the last ends at 0.68 s,
    // inside the track.
    for (int i = 0; i < 4; ++i) ping(t, 0.12 + i * 0.07, sparkle[i], 0.35, 0.3, i % 2 ? 0.3f : -0.3f);
    return finish(n, t, 0.75);
}

std::shared_ptr<const Clip> tap(const std::string& n) {
    Track t(0.09);
    tone(t, 0, 0.08, 520, 380, 0.7, Wave::Sine, 0.001, 0.04);
    return finish(n, t, 0.65);
}

std::shared_ptr<const Clip> dialog(const std::string& n) {
    Track t(0.22);
    Noise rng(8);
    tone(t, 0, 0.2, 220, 640, 0.7, Wave::Sine, 0.003, 0.12);  // a soft pop: a rising bubble
    noise(t, rng, 0, 0.03, 1200, 800, 0.2, 0.8, 0.001, 0.02);
    return finish(n, t, 0.65);
}

std::shared_ptr<const Clip> coinsFly(const std::string& n) {
    Track t(1.3);
    Noise rng(9);
    for (int i = 0; i < 12; ++i) {
        // Scatters the pitches without drawing random numbers: the first three notes are 93, 97
        // and 94.
        const double note = 93 + ((i * 5) % 7) - (i % 3);
        // If the jitter puts the first ping slightly before zero, add() drops the samples that
        // fall outside.
        ping(t, i * 0.075 + 0.01 * rng.next(), note, 0.3, 0.35, float(0.5 * rng.next()));
    }
    return finish(n, t, 0.75);
}

std::shared_ptr<const Clip> win(const std::string& n) {
    Track t(1.8);
    const double arp[] = {60, 64, 67, 72, 76};
    for (int i = 0; i < 5; ++i) {
        // The last note is held for a second, and the two horns below join it at 0.55 s to make a
        // chord.
        horn(t, i * 0.11, arp[i], i == 4 ? 1.0 : 0.22, 0.3);
        ping(t, i * 0.11, arp[i] + 12, 0.3, 0.2);
    }
    horn(t, 0.55, 67, 1.0, 0.2);
    horn(t, 0.55, 72, 1.0, 0.2);
    for (int i = 0; i < 6; ++i) ping(t, 0.6 + i * 0.08, 84 + (i % 3) * 4, 0.5, 0.12, i % 2 ? 0.4f : -0.4f);
    return finish(n, t, 0.8);
}

std::shared_ptr<const Clip> lose(const std::string& n) {
    Track t(2.0);
    // A falling A minor phrase, slow and dark.
    const double notes[] = {69, 67, 64, 57};
    const double starts[] = {0, 0.3, 0.6, 0.95};
    for (int i = 0; i < 4; ++i) {
        const double d = i == 3 ? 1.0 : 0.32;
        // The last note sags by 3 %, from 220 to about 213 Hz, while its lower octave holds still.
        tone(t, starts[i], d, midi(notes[i]), midi(notes[i]) * (i == 3 ? 0.97 : 1.0), 0.45, Wave::Triangle, 0.02, d * 2, 0, 0.006);
        tone(t, starts[i], d, midi(notes[i] - 12), midi(notes[i] - 12), 0.25, Wave::Sine, 0.03, d * 2);
    }
    tone(t, 0.95, 1.0, midi(60), midi(60), 0.2, Wave::Triangle, 0.05, 2.0);  // the minor third under the last note
    return finish(n, t, 0.75);
}

std::shared_ptr<const Clip> gift(const std::string& n) {
    Track t(1.2);
    Noise rng(12);
    noise(t, rng, 0, 0.4, 500, 6000, 0.25, 1.5, 0.2, 0.6);  // the wrapping torn open
    const double notes[] = {79, 83, 86, 91};
    for (int i = 0; i < 4; ++i) ping(t, 0.3 + i * 0.09, notes[i], 0.6, 0.35);
    return finish(n, t, 0.75);
}

std::shared_ptr<const Clip> battleStart(const std::string& n) {
    Track t(1.6);
    Noise rng(13);
    drum(t, rng, 0, 110, 45, 0.6, 0.9);
    // Half of this burst comes from the low output, which gives the opening drum a rumble.
    noise(t, rng, 0, 0.4, 300, 200, 0.4, 0.6, 0.002, 0.35, 0, 0.5);
    horn(t, 0.15, 55, 0.35, 0.35);
    horn(t, 0.5, 62, 1.0, 0.4);
    horn(t, 0.5, 55, 1.0, 0.25);
    return finish(n, t, 0.8);
}

std::shared_ptr<const Clip> territorySelect(const std::string& n) {
    Track t(0.18);
    tone(t, 0, 0.16, 700, 1050, 0.5, Wave::Sine, 0.002, 0.1);
    tone(t, 0.02, 0.14, 1400, 2100, 0.15, Wave::Sine, 0.002, 0.08);
    return finish(n, t, 0.65);
}

std::shared_ptr<const Clip> unitOut(const std::string& n) {
    Track t(0.7);
    Noise rng(15);
    noise(t, rng, 0, 0.6, 400, 1800, 0.6, 0.9, 0.15, 0.8);  // the whoosh of leaving
    for (int i = 0; i < 6; ++i) {                             // marching feet
        drum(t, rng, 0.05 + i * 0.1, 160, 90, 0.08, 0.35, i % 2 ? 0.3f : -0.3f);
    }
    return finish(n, t, 0.7);
}

std::shared_ptr<const Clip> unitIn(const std::string& n) {
    Track t(0.35);
    Noise rng(16);
    // Each step is lower and quieter than the one before: 120, 110 and 100 Hz at 0.6, 0.48 and
    // 0.36.
    for (int i = 0; i < 3; ++i) drum(t, rng, i * 0.09, 120 - i * 10, 60, 0.12, 0.6 - i * 0.12, i == 1 ? 0.25f : -0.15f);
    return finish(n, t, 0.65);
}

std::shared_ptr<const Clip> takeover(const std::string& n) {
    Track t(1.1);
    Noise rng(17);
    drum(t, rng, 0, 140, 55, 0.4, 0.8);
    metal(t, 0, 600, 0.5, 0.15);
    horn(t, 0.08, 60, 0.14, 0.3);
    horn(t, 0.22, 67, 0.14, 0.3);
    horn(t, 0.36, 72, 0.6, 0.35);
    ping(t, 0.36, 84, 0.6, 0.2);
    return finish(n, t, 0.8);
}

std::shared_ptr<const Clip> boost(const std::string& n) {
    Track t(0.9);
    Noise rng(18);
    tone(t, 0, 0.8, 300, 1500, 0.35, Wave::Triangle, 0.2, 1.2, 0, 0.02);
    noise(t, rng, 0, 0.8, 800, 8000, 0.2, 3, 0.3, 1.0);
    // The pings rise by three notes at a time from 76 to 91, and the last one ends exactly with
    // the track, at 0.9 s.
    for (int i = 0; i < 6; ++i) ping(t, 0.1 + i * 0.1, 76 + i * 3, 0.3, 0.15, i % 2 ? 0.4f : -0.4f);
    return finish(n, t, 0.75);
}

std::shared_ptr<const Clip> shield(const std::string& n) {
    Track t(1.2);
    const double f = 330;
    for (int k = 0; k < 3; ++k) {  // three detuned hums that beat: a shimmer
        // The hums lie at 330, about 332 and about 334 Hz, so neighbours beat roughly twice a
        // second. They spread from left to right, and their octaves below spread the other way.
        tone(t, 0, 1.2, f * (1 + k * 0.006), f * (1 + k * 0.006), 0.3, Wave::Sine, 0.15, 2.5, float(k - 1) * 0.3f, 0.003);
        tone(t, 0, 1.2, 2 * f * (1 + k * 0.004), 2 * f * (1 + k * 0.004), 0.12, Wave::Triangle, 0.2, 2.0, float(1 - k) * 0.3f);
    }
    for (int i = 0; i < 5; ++i) ping(t, 0.1 + i * 0.17, 88 + (i % 2) * 7, 0.3, 0.06);
    return finish(n, t, 0.7);
}

std::shared_ptr<const Clip> cage(const std::string& n) {
    Track t(1.2);
    Noise rng(20);
    metal(t, 0, 220, 1.1, 0.5);
    metal(t, 0.07, 310, 0.9, 0.3, 0.3f);
    noise(t, rng, 0, 0.06, 3000, 2000, 0.5, 0.6, 0.0005, 0.05);
    return finish(n, t, 0.8);
}

std::shared_ptr<const Clip> betweenScreen(const std::string& n) {
    Track t(0.8);
    Noise rng(22);
    noise(t, rng, 0, 0.8, 300, 3000, 0.7, 1.2, 0.35, 0.9);  // a swoosh: rising then passing
    tone(t, 0, 0.8, 200, 400, 0.08, Wave::Sine, 0.35, 0.9);
    return finish(n, t, 0.7);
}

std::shared_ptr<const Clip> boomFx(const std::string& n) {
    Track t(2.5);
    Noise rng(24);
    tone(t, 0, 2.0, 70, 30, 0.9, Wave::Sine, 0.003, 1.5);
    noise(t, rng, 0, 2.4, 900, 120, 0.9, 0.7, 0.003, 2.0, 0, 0.6);
    noise(t, rng, 0, 0.15, 4000, 1500, 0.4, 0.7, 0.001, 0.12);
    return finish(n, t, 0.85);
}

std::shared_ptr<const Clip> coinAppear(const std::string& n) {
    Track t(1.4);
    const double notes[] = {84, 88, 91, 96, 91, 96};
    // Successive pings go left, centre, right, then round again.
    for (int i = 0; i < 6; ++i) ping(t, i * 0.09, notes[i], 0.8, 0.3, float(i % 3 - 1) * 0.4f);
    return finish(n, t, 0.75);
}

std::shared_ptr<const Clip> whoAreYou(const std::string& n) {
    Track t(1.6);
    // A questioning motif: up a fourth, down a step, up to a hanging sixth.
    const double notes[] = {64, 69, 67, 73};
    for (int i = 0; i < 4; ++i) {
        const double d = i == 3 ? 0.8 : 0.26;
        // Only the last note bends, rising 3 % as a voice does at the end of a question.
        tone(t, i * 0.27, d, midi(notes[i]), midi(notes[i]) * (i == 3 ? 1.03 : 1.0), 0.4, Wave::Triangle, 0.01, d * 2, 0, 0.008);
        ping(t, i * 0.27, notes[i] + 12, d, 0.12);
    }
    return finish(n, t, 0.7);
}

std::shared_ptr<const Clip> tutorialComplete(const std::string& n) {
    Track t(2.0);
    const double notes[] = {67, 72, 76, 79, 84};
    const double at[] = {0, 0.15, 0.3, 0.45, 0.7};
    for (int i = 0; i < 5; ++i) {
        horn(t, at[i], notes[i], i == 4 ? 1.1 : 0.17, 0.3);
        ping(t, at[i], notes[i] + 12, 0.5, 0.15);
    }
    // These two start with the final note of the run and fill out the chord under it.
    horn(t, 0.7, 76, 1.1, 0.2);
    horn(t, 0.7, 67, 1.1, 0.2);
    return finish(n, t, 0.8);
}

std::shared_ptr<const Clip> doneFx(const std::string& n) {
    Track t(0.4);
    ping(t, 0, 79, 0.35, 0.4);
    ping(t, 0.1, 86, 0.3, 0.4);
    return finish(n, t, 0.7);
}

// Wind: filtered noise whose loudness breathes with periods that divide the loop.
void wind(Track& t, std::uint32_t seed, float k, double amp, int breaths) {
    Noise rng(seed);
    std::vector<float> w(t.size());
    for (float& v : w) v = rng.next();
    // Two runs of the filter cut the high end more steeply than one. Each is circular, so the
    // noise still joins at the seam.
    circularLowpass(w, k);
    circularLowpass(w, k);
    const double len = double(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double phase = double(i) / len;
        // breaths must be a whole number, which the int type ensures, or the loudness would jump
        // at the seam. The swell stays between 0.2 and 1.
        const double swell = 0.6 + 0.4 * std::sin(twoPi * breaths * phase) * std::sin(twoPi * phase + 1.0);
        t.l[i] += float(amp * swell * w[i]);
        // The right side hears the same noise 2400 samples (50 ms) further on, which widens it
        // without a second generator; the index wraps to stay in the loop.
        t.r[i] += float(amp * swell * w[(i + 2400) % t.size()]);
    }
}

std::shared_ptr<const Clip> forestLoop(const std::string& n) {
    Track t(8.0, true);
    wind(t, 21, 0.02f, 1.5, 2);
    Noise rng(121);
    // Birds: short chirps gliding up or down, in little groups, all inside the loop so the seam
    // carries only the wind.
    const double groups[] = {0.4, 1.9, 3.1, 4.6, 6.2, 7.25};
    for (int g = 0; g < 6; ++g) {
        const double base = 2600 + 900 * rng.next();
        const int chirps = 2 + g % 3;
        const float pan = 0.6f * rng.next();
        for (int c = 0; c < chirps; ++c) {
            // The latest chirp belongs to the last group: four chirps 0.12 s apart from 7.25 begin
            // the last at 7.61 and end it at 7.68, before the 8 s seam.
            const double at = groups[g] + c * (0.09 + 0.03 * (g % 2));
            const bool up = (g + c) % 2 == 0;
            tone(t, at, 0.07, up ? base : base * 1.4, up ? base * 1.5 : base * 0.9, 0.4, Wave::Sine, 0.005, 0.07, pan, 0.02);
        }
    }
    return finish(n, t, 0.6);
}

std::shared_ptr<const Clip> fightingLoop(const std::string& n) {
    Track t(6.0, true);
    wind(t, 26, 0.05f, 2.0, 3);  // the roar of a crowd
    Noise rng(126);
    // Twelve beats half a second apart fill the 6 s exactly, so the pulse carries on across the
    // seam. A first beat jittered below zero wraps to the end of the loop.
    for (int b = 0; b < 12; ++b) drum(t, rng, b * 0.5 + 0.02 * rng.next(), 90, 50, 0.25, 0.35, 0.3f * rng.next());
    const double clashes[] = {0.3, 1.1, 1.5, 2.6, 3.2, 3.9, 4.4, 5.3, 5.75};
    // The last clash starts at 5.75 and rings for 0.3 s, so its final 50 ms land at the start of
    // the loop.
    for (int i = 0; i < 9; ++i) metal(t, clashes[i], 700 + 300 * rng.next(), 0.3, 0.12, 0.7f * rng.next());
    for (int i = 0; i < 4; ++i) noise(t, rng, 0.7 + i * 1.45, 0.4, 500, 900, 0.25, 4, 0.05, 0.5, 0.5f * rng.next());  // shouts
    return finish(n, t, 0.6);
}

std::shared_ptr<const Clip> spaceLoop(const std::string& n) {
    Track t(8.0, true);
    // A drone of fifths whose beating repeats exactly every loop (all rates are whole cycles per loop).
    const double len = 8.0;
    const double freqs[] = {55, 82.5, 110, 165, 220.125};
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double x = double(i) / rate;
        double v = 0;
        for (int k = 0; k < 5; ++k) {
            // Rounds to a multiple of 1/8 Hz, which gives whole cycles in 8 s. The listed values
            // already fit; one such as 220.1 would become 220.125.
            const double f = std::round(freqs[k] * len) / len;
            v += std::sin(twoPi * f * x) * (0.5 + 0.5 * std::sin(twoPi * (k + 1) * x / len + k)) / (1 + k * 0.5);
        }
        t.l[i] += float(0.3 * v);
        // The right side drifts between 0.6 and 1 times the left, once per loop.
        t.r[i] += float(0.3 * v * (0.8 + 0.2 * std::cos(twoPi * x / len)));
    }
    wind(t, 23, 0.01f, 1.0, 1);
    return finish(n, t, 0.6);
}

// The keys are the exact, case-sensitive clip names. Two names may share a recipe, as ShopOpen and
// Gift do: the recipe receives the requested name, so each clip still carries its own.
const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> all = {
        {"Click", click},           {"Tab", tab},
        {"Toggle", toggle},         {"Buying", buying},
        {"Tap", tap},               {"Dialog", dialog},
        {"CoinsFly", coinsFly},     {"Win", win},
        {"Lose", lose},             {"Gift", gift},
        {"BattleStart", battleStart}, {"TerritorySelect", territorySelect},
        {"UnitOut", unitOut},       {"UnitIn", unitIn},
        {"TerritoryTakeover", takeover}, {"Boost", boost},
        {"Shield", shield},         {"Cage", cage},
        {"forest_loop", forestLoop}, {"between_screen", betweenScreen},
        {"space_loop", spaceLoop},  {"Boom", boomFx},
        {"coin_appear", coinAppear}, {"fighting_loop", fightingLoop},
        {"who_are_you", whoAreYou}, {"TutorialComplete", tutorialComplete},
        {"done", doneFx},         {"ShopOpen", gift},
    };
    return all;
}

}  // namespace

const std::vector<std::string>& effectClipNames() {
    // Built once from the recipe table, so a recipe added there is listed here too, in the map's
    // sorted order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& [name, recipe] : recipes()) v.push_back(name);
        return v;
    }();
    return names;
}

// An unknown name gives null rather than an error, so callers must check the result.
std::shared_ptr<const Clip> synthesizeEffect(const std::string& name) {
    const auto it = recipes().find(name);
    return it == recipes().end() ? nullptr : it->second(name);
}

}  // namespace territory
