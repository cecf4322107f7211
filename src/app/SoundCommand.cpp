/*
 * Lists the game's sounds or writes one clip to a WAV file, without playing anything. Apart from
 * --list, words are read in pairs; NAME is resolved to one clip name, first as a sound type and
 * then as a clip's own name, and that clip goes from a GameClipSource to writeWav. Both paths wait
 * for the music before asking for clips. Results go to out and complaints to err, and the status
 * tells bad arguments (2) from a clip or file that failed (1).
 */
#include "app/SoundCommand.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "app/CommandWords.h"
#include "audio/GameSounds.h"
#include "audio/Music.h"
#include "audio/Wav.h"
#include "engine/Resources.h"

namespace territory {
namespace {

constexpr std::string_view soundUsage =
    "usage: territory sound --list\n"
    "       territory sound --render NAME [--clip K] --out FILE.wav\n";

// The result points into the list gameAudioDatas() gives, so it holds only as long as that list;
// null means no type has the name.
const AudioSO* descriptionNamed(std::string_view name) {
    for (const AudioSO& d : gameAudioDatas()) {
        if (soundTypeName(d.soundType) == name) return &d;
    }
    return nullptr;
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    return text;
}

int list(std::ostream& out, std::ostream& err) {
    GameClipSource clips(Resources::assetsDir());
    // Without the wait, a piece still rendering could be listed as missing.
    clips.waitForMusic();
    int status = 0;
    for (const AudioSO& d : gameAudioDatas()) {
        out << soundTypeName(d.soundType) << " volume " << d.volume << (d.loop ? " loop" : "") << '\n';
        for (const std::string& name : d.audioClips) {
            const auto clip = clips.clip(name);
            out << "  " << name << ' ' << (clip ? seconds(clip->length()) + " s" : std::string("missing")) << '\n';
            if (!clip) {
                err << "territory sound: the clip " << name << " could not be made\n";
                // The loop goes on after a missing clip, so the listing is complete and the
                // failure shows in the status.
                status = 1;
            }
        }
    }
    return status;
}

}  // namespace

int soundCommand(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == "--list") {
        if (args.size() == 1) return list(out, err);
        err << "territory sound: unexpected argument " << args[1] << '\n' << soundUsage;
        return 2;
    }
    std::optional<std::string> name, file;
    long long clipIndex = 0;
    bool clipGiven = false;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        // Checked before the pair is read, so args[i + 1] exists; with --render A --list the odd
        // third word is the one reported.
        if (i + 1 >= args.size()) {
            err << "territory sound: unexpected argument " << args[i] << '\n' << soundUsage;
            return 2;
        }
        const std::string_view option = args[i], value = args[i + 1];
        if (option == "--render") {
            name = std::string(value);
        } else if (option == "--out") {
            file = std::string(value);
        } else if (option == "--clip") {
            // 1000 only bounds the parsing; the real limit depends on NAME, which may come later,
            // and is checked once all words are read.
            const auto k = wholeNumber(value, 0, 1000);
            if (!k) {
                err << "territory sound: --clip needs a clip number from 0, not " << value << '\n';
                return 2;
            }
            clipIndex = *k;
            clipGiven = true;
        } else {
            err << "territory sound: unexpected argument " << option << '\n' << soundUsage;
            return 2;
        }
    }
    if (!name || !file) {
        err << "territory sound: give --list, or --render NAME and --out FILE.wav\n" << soundUsage;
        return 2;
    }
    // NAME is a sound type, or one clip's own name.
    std::string clipName;
    if (const AudioSO* d = descriptionNamed(*name)) {
        // With 3 clips, K from 0 to 2 passes and 3 is refused, which keeps the index below in
        // range.
        if (clipIndex >= static_cast<long long>(d->audioClips.size())) {
            err << "territory sound: " << *name << " has " << d->audioClips.size() << " clip"
                << (d->audioClips.size() == 1 ? "" : "s") << " (--clip 0 to " << d->audioClips.size() - 1 << "), not "
                << clipIndex << '\n';
            return 2;
        }
        clipName = d->audioClips[static_cast<std::size_t>(clipIndex)];
    } else {
        const auto names = allClipNames();
        // A clip's own name stands for a single clip, so --clip 0 is accepted beside it and higher
        // numbers are not.
        if (std::find(names.begin(), names.end(), *name) == names.end() || (clipGiven && clipIndex != 0)) {
            err << "territory sound: no sound type or clip named " << *name << " (territory sound --list names them)\n";
            return 2;
        }
        clipName = *name;
    }
    const auto& music = musicClipNames();
    GameClipSource clips(Resources::assetsDir(), std::find(music.begin(), music.end(), clipName) != music.end());
    clips.waitForMusic();
    const auto clip = clips.clip(clipName);
    if (!clip) {
        err << "territory sound: the clip " << clipName << " could not be made\n";
        return 1;
    }
    if (!writeWav(*clip, *file)) {
        err << "territory sound: cannot write " << *file << '\n';
        return 1;
    }
    out << clipName << ' ' << seconds(clip->length()) << " s -> " << *file << '\n';
    return 0;
}

}  // namespace territory
