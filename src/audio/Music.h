// The game's music: our own compositions, written as notes, rendered to clips through FluidSynth
// with a General MIDI SoundFont; a piece loops seamlessly (its tail is folded into its start).
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/Clip.h"

namespace territory {

// The SoundFont the music is rendered with unless assets/ holds one named after the piece.
std::filesystem::path defaultSoundFont();

// The clip names of every piece, in the order they are rendered.
const std::vector<std::string>& musicClipNames();

// Renders the named piece with the SoundFont; null for an unknown name, a SoundFont that cannot be
// loaded, or when cancel becomes true while rendering.
std::shared_ptr<const Clip> renderMusic(const std::string& name, const std::filesystem::path& soundFont,
                                        const std::atomic<bool>* cancel = nullptr);

}  // namespace territory
