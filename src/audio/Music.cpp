#include "audio/Music.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/Log.h"

namespace territory {
namespace {

// One note of a piece, in beats from the piece's start.
struct Note {
    double beat;
    double beats;
    int channel;
    int key;
    int velocity;
};

// A piece: its tempo, its length in bars of four beats, the General MIDI program of each channel
// (channel 9 is the drum kit) and its notes.
struct Piece {
    double bpm = 120;
    int bars = 16;
    std::map<int, int> programs;
    std::vector<Note> notes;
};

// A chord of one bar: its root (a MIDI key) and whether it is minor.
struct Chord {
    int root;
    bool minor;
};

constexpr int drums = 9;
constexpr int kick = 36, snare = 38, closedHat = 42, crash = 49, tom = 45, ride = 51;

// A melody step: scale degree (0 = tonic, 7 = the octave up, negative below) and length in beats;
// a degree of `rest` is silence.
struct Step {
    int degree;
    double beats;
};
constexpr int rest = 99;

int scaleKey(int tonic, bool minor, int degree) {
    static const int major[] = {0, 2, 4, 5, 7, 9, 11};
    static const int natMinor[] = {0, 2, 3, 5, 7, 8, 10};
    const int octave = (degree >= 0 ? degree / 7 : (degree - 6) / 7);
    const int d = degree - octave * 7;
    return tonic + 12 * octave + (minor ? natMinor[d] : major[d]);
}

void melody(Piece& p, int channel, int tonic, bool minor, double startBeat, const std::vector<Step>& steps, int velocity) {
    double at = startBeat;
    for (const Step& s : steps) {
        if (s.degree != rest) p.notes.push_back({at, s.beats * 0.92, channel, scaleKey(tonic, minor, s.degree), velocity});
        at += s.beats;
    }
}

// Held chords, one per bar.
void pads(Piece& p, int channel, const std::vector<Chord>& chords, int velocity, int octaveShift = 0) {
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord c = chords[bar];
        for (int k : {0, c.minor ? 3 : 4, 7}) p.notes.push_back({double(bar) * 4.0, 3.95, channel, c.root + k + 12 * octaveShift, velocity});
    }
}

// A bass line: the root on the beats given, the fifth on the off-beats given.
void bass(Piece& p, int channel, const std::vector<Chord>& chords, const std::vector<double>& roots,
          const std::vector<double>& fifths, double length, int velocity) {
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const int root = chords[bar].root - 24;
        for (double b : roots) p.notes.push_back({double(bar) * 4.0 + b, length, channel, root, velocity});
        for (double b : fifths) p.notes.push_back({double(bar) * 4.0 + b, length, channel, root + 7, velocity - 10});
    }
}

// Broken chords in even steps: root, third, fifth, octave, fifth, third, ...
void arpeggio(Piece& p, int channel, const std::vector<Chord>& chords, double step, int velocity, int octaveShift = 0) {
    static const int order[] = {0, 1, 2, 3, 2, 1};
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord c = chords[bar];
        const int tones[] = {0, c.minor ? 3 : 4, 7, 12};
        int i = 0;
        for (double b = 0; b < 4.0 - 1e-9; b += step, ++i) {
            p.notes.push_back({double(bar) * 4.0 + b, step * 0.9, channel, c.root + tones[order[i % 6]] + 12 * octaveShift,
                               velocity - (i % 2) * 12});
        }
    }
}

// A drum groove repeated over bars [from, to): each hit is (instrument, beat in the bar, velocity).
void groove(Piece& p, int from, int to, const std::vector<std::pair<int, std::pair<double, int>>>& hits) {
    for (int bar = from; bar < to; ++bar) {
        for (const auto& [key, hit] : hits) p.notes.push_back({double(bar) * 4.0 + hit.first, 0.2, drums, key, hit.second});
    }
}

std::vector<Chord> repeatChords(const std::vector<Chord>& cycle, int bars) {
    std::vector<Chord> v;
    for (int i = 0; i < bars; ++i) v.push_back(cycle[std::size_t(i) % cycle.size()]);
    return v;
}

// The menu: a warm pastoral tune in C major over I-vi-IV-V, flute over strings and harp.
Piece menuTheme() {
    Piece p;
    p.bpm = 92;
    p.bars = 16;
    p.programs = {{0, 73}, {1, 48}, {2, 32}, {3, 46}};
    const auto chords = repeatChords({{60, false}, {57, true}, {53, false}, {55, false}}, p.bars);
    pads(p, 1, chords, 52, -1);
    bass(p, 2, chords, {0, 2}, {3}, 0.9, 80);
    arpeggio(p, 3, chords, 0.5, 62);
    const std::vector<Step> a = {{4, 1}, {2, 0.5}, {4, 0.5}, {5, 1}, {4, 1},   {2, 1.5}, {0, 0.5}, {2, 2},
                                 {3, 1}, {5, 1}, {7, 1}, {5, 1},             {4, 1}, {3, 1}, {1, 2}};
    const std::vector<Step> b = {{4, 1}, {2, 0.5}, {4, 0.5}, {5, 1}, {7, 1},   {9, 1.5}, {7, 0.5}, {5, 2},
                                 {3, 1}, {5, 1}, {4, 1}, {2, 1},             {1, 1}, {2, 1}, {0, 2}};
    const std::vector<Step> c = {{7, 1.5}, {9, 0.5}, {7, 1}, {5, 1},  {4, 2}, {2, 2},
                                 {5, 1.5}, {7, 0.5}, {5, 1}, {4, 1},  {2, 1}, {3, 1}, {4, 2}};
    melody(p, 0, 72, false, 0, a, 90);
    melody(p, 0, 72, false, 16, b, 90);
    melody(p, 0, 72, false, 32, c, 95);
    melody(p, 0, 72, false, 48, b, 90);
    groove(p, 0, p.bars, {{closedHat, {1, 35}}, {closedHat, {3, 35}}});
    return p;
}

// The first battle piece: a driving D minor march, brass over galloping strings.
Piece battleMarch() {
    Piece p;
    p.bpm = 132;
    p.bars = 24;
    p.programs = {{0, 61}, {1, 48}, {2, 33}, {3, 47}};
    const auto chords = repeatChords({{62, true}, {58, false}, {65, false}, {60, false}}, p.bars);
    arpeggio(p, 1, chords, 0.25, 70, -1);
    bass(p, 2, chords, {0, 1, 2, 3}, {1.5, 3.5}, 0.4, 95);
    for (int bar = 0; bar < p.bars; ++bar) {
        p.notes.push_back({double(bar) * 4.0, 0.5, 3, chords[std::size_t(bar)].root - 24, 100});
        p.notes.push_back({double(bar) * 4.0 + 2.5, 0.5, 3, chords[std::size_t(bar)].root - 17, 80});
    }
    const std::vector<Step> theme = {{0, 1.5}, {4, 0.5}, {4, 1}, {3, 1},  {2, 1}, {0, 1}, {-1, 2},
                                     {2, 1.5}, {4, 0.5}, {7, 1}, {6, 1},  {4, 3}, {rest, 1}};
    const std::vector<Step> answer = {{7, 1.5}, {6, 0.5}, {4, 1}, {3, 1},  {4, 1}, {2, 1}, {0, 2},
                                      {-1, 1}, {0, 1}, {2, 1}, {4, 1},      {0, 3}, {rest, 1}};
    for (int phrase = 0; phrase < 6; ++phrase) {
        melody(p, 0, 74, true, phrase * 16.0, phrase % 2 ? answer : theme, 100);
    }
    groove(p, 0, p.bars, {{kick, {0, 100}}, {snare, {1, 80}}, {kick, {2, 95}}, {snare, {3, 85}}, {snare, {3.5, 60}},
                          {closedHat, {0.5, 50}}, {closedHat, {1.5, 50}}, {closedHat, {2.5, 50}}});
    for (int bar = 0; bar < p.bars; bar += 8) p.notes.push_back({double(bar) * 4.0, 1, drums, crash, 90});
    return p;
}

// The second battle piece: a tense E minor chase, trumpet calls over pizzicato and toms.
Piece battleStorm() {
    Piece p;
    p.bpm = 120;
    p.bars = 20;
    p.programs = {{0, 56}, {1, 45}, {2, 32}, {3, 49}};
    const auto chords = repeatChords({{64, true}, {69, true}, {60, false}, {59, false}}, p.bars);
    arpeggio(p, 1, chords, 0.5, 80);
    pads(p, 3, chords, 50, -1);
    bass(p, 2, chords, {0, 0.75, 2, 2.75}, {1.5, 3.5}, 0.35, 90);
    const std::vector<Step> call = {{4, 0.5}, {4, 0.5}, {4, 0.5}, {7, 1.5}, {6, 1},  {4, 2}, {3, 1}, {2, 1},
                                    {3, 0.5}, {4, 0.5}, {3, 0.5}, {2, 0.5}, {1, 2},  {4, 4}};
    const std::vector<Step> reply = {{7, 0.5}, {7, 0.5}, {7, 0.5}, {9, 1.5}, {8, 1}, {7, 2}, {6, 1}, {4, 1},
                                     {3, 1}, {2, 1}, {1, 1}, {-1, 1},              {0, 4}};
    for (int phrase = 0; phrase < 5; ++phrase) {
        melody(p, 0, 64, true, phrase * 16.0, phrase % 2 ? reply : call, 95);
    }
    groove(p, 0, p.bars, {{kick, {0, 100}}, {tom, {1.5, 80}}, {kick, {2, 90}}, {snare, {3, 90}}, {tom, {3.5, 70}},
                          {ride, {0, 45}}, {ride, {1, 45}}, {ride, {2, 45}}, {ride, {3, 45}}});
    for (int bar = 0; bar < p.bars; bar += 4) p.notes.push_back({double(bar) * 4.0, 1, drums, crash, 80});
    return p;
}

// The third battle piece, also the story's score: a broad A minor legend, horns and choir over
// slow strings and timpani, heroic and a little sad.
Piece battleLegend() {
    Piece p;
    p.bpm = 84;
    p.bars = 16;
    p.programs = {{0, 60}, {1, 48}, {2, 52}, {3, 47}, {4, 43}};
    const auto chords = repeatChords({{57, true}, {53, false}, {60, false}, {55, false}}, p.bars);
    pads(p, 1, chords, 60, -1);
    pads(p, 2, chords, 45);
    bass(p, 4, chords, {0}, {2}, 1.9, 85);
    for (int bar = 0; bar < p.bars; ++bar) {
        const int root = chords[std::size_t(bar)].root - 24;
        p.notes.push_back({double(bar) * 4.0, 0.5, 3, root, 95});
        p.notes.push_back({double(bar) * 4.0 + 3.5, 0.25, 3, root, 60});
    }
    const std::vector<Step> a = {{0, 2}, {4, 1}, {3, 1},  {2, 1.5}, {0, 0.5}, {2, 2},
                                 {4, 2}, {7, 1}, {6, 1},  {4, 4}};
    const std::vector<Step> b = {{7, 2}, {6, 1}, {4, 1},  {5, 1.5}, {4, 0.5}, {2, 2},
                                 {3, 1}, {2, 1}, {1, 1}, {-1, 1}, {0, 4}};
    melody(p, 0, 69, true, 0, a, 90);
    melody(p, 0, 69, true, 16, b, 95);
    melody(p, 0, 69, true, 32, a, 100);
    melody(p, 0, 69, true, 48, b, 90);
    groove(p, 0, p.bars, {{kick, {0, 70}}, {kick, {2.5, 55}}});
    return p;
}

const std::vector<std::pair<std::string, Piece (*)()>>& pieces() {
    static const std::vector<std::pair<std::string, Piece (*)()>> all = {
        {"menu_theme", menuTheme},
        {"battle_march", battleMarch},
        {"battle_storm", battleStorm},
        {"battle_legend", battleLegend},
    };
    return all;
}

struct FluidDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

// Quietens FluidSynth's own messages once: the game logs what matters itself.
void silenceFluidLog() {
    static const bool done = [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
            fluid_set_log_function(level, nullptr, nullptr);
        }
        return true;
    }();
    (void)done;
}

std::shared_ptr<const Clip> render(const std::string& name, const Piece& piece, const std::filesystem::path& soundFont,
                                   const std::atomic<bool>* cancel) {
    silenceFluidLog();
    std::unique_ptr<fluid_settings_t, FluidDeleter> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", Clip::sampleRate);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.5);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    std::unique_ptr<fluid_synth_t, FluidDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth || fluid_synth_sfload(synth.get(), soundFont.string().c_str(), 1) == FLUID_FAILED) {
        Log::error("Cannot load the SoundFont " + soundFont.string() + " for " + name);
        return nullptr;
    }
    for (const auto& [channel, program] : piece.programs) fluid_synth_program_change(synth.get(), channel, program);

    // Note-ons and note-offs at sample-exact times; offs first at equal times so a repeated key
    // is released before it is struck again.
    struct Event {
        long frame;
        bool on;
        int channel, key, velocity;
    };
    const double framesPerBeat = Clip::sampleRate * 60.0 / piece.bpm;
    std::vector<Event> events;
    for (const Note& n : piece.notes) {
        events.push_back({std::lround(n.beat * framesPerBeat), true, n.channel, n.key, n.velocity});
        events.push_back({std::lround((n.beat + n.beats) * framesPerBeat), false, n.channel, n.key, 0});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });

    const long loopFrames = std::lround(piece.bars * 4 * framesPerBeat);
    const long tailFrames = 3 * Clip::sampleRate;  // the last notes' release and the reverb
    std::vector<std::int16_t> pcm(std::size_t(loopFrames + tailFrames) * 2);
    long written = 0;
    auto writeUpTo = [&](long frame) {
        while (written < frame) {
            const int chunk = static_cast<int>(std::min<long>(frame - written, 4096));
            fluid_synth_write_s16(synth.get(), chunk, pcm.data(), int(written * 2), 2, pcm.data(), int(written * 2 + 1), 2);
            written += chunk;
        }
    };
    for (const Event& e : events) {
        if (cancel && cancel->load()) return nullptr;
        writeUpTo(std::min(e.frame, loopFrames));
        if (e.on && e.frame < loopFrames) {
            fluid_synth_noteon(synth.get(), e.channel, e.key, e.velocity);
        } else if (!e.on) {
            fluid_synth_noteoff(synth.get(), e.channel, e.key);
        }
    }
    writeUpTo(loopFrames);
    fluid_synth_all_notes_off(synth.get(), -1);
    writeUpTo(loopFrames + tailFrames);

    // Fold the tail into the start: the piece's last notes ring on under its first as it loops.
    std::vector<float> mixed(std::size_t(loopFrames) * 2);
    float peak = 1;
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        float v = pcm[i];
        if (i + mixed.size() < pcm.size()) v += pcm[i + mixed.size()];
        mixed[i] = v;
        peak = std::max(peak, std::abs(v));
    }
    // Every piece peaks at the same level, so the menu and the battles sound equally loud.
    const float gain = 0.85f * 32767.0f / peak;
    auto clip = std::make_shared<Clip>();
    clip->name = name;
    clip->samples.resize(mixed.size());
    for (std::size_t i = 0; i < mixed.size(); ++i) clip->samples[i] = static_cast<std::int16_t>(std::lround(mixed[i] * gain));
    return clip;
}

}  // namespace

std::filesystem::path defaultSoundFont() { return "/usr/share/sounds/sf2/TimGM6mb.sf2"; }

const std::vector<std::string>& musicClipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& [name, make] : pieces()) v.push_back(name);
        return v;
    }();
    return names;
}

std::shared_ptr<const Clip> renderMusic(const std::string& name, const std::filesystem::path& soundFont,
                                        const std::atomic<bool>* cancel) {
    for (const auto& [pieceName, make] : pieces()) {
        if (pieceName == name) return render(name, make(), soundFont, cancel);
    }
    return nullptr;
}

}  // namespace territory
