/*
 * Converts clips to and from WAV files. Numbers are put together byte by byte, lowest byte first,
 * so the result does not depend on the machine's byte order. Writing computes all sizes up front
 * and streams the header and samples in one pass. Reading loads the whole file, walks its chunks,
 * checks the format, splits the sound into left and right and resamples both to the clip rate.
 */
#include "audio/Wav.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace territory {
namespace {

void put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    out.write(b, 4);
}
void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
    out.write(b, 2);
}
std::uint32_t get32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t get16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

}  // namespace

bool writeWav(const Clip& clip, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts everything after its own field: 4 bytes for WAVE, 24 for the fmt chunk
    // and 8 for the data header make 36, plus the samples.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, Clip::channels);
    put32(out, Clip::sampleRate);
    // Bytes per second: 48000 frames of 2 channels with 2 bytes each give 192000.
    put32(out, Clip::sampleRate * Clip::channels * 2);
    put16(out, Clip::channels * 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (std::int16_t s : clip.samples) put16(out, static_cast<std::uint16_t>(s));
    // Flushing here lets an error in the last buffered bytes, such as a full disk, still turn the
    // result false.
    return static_cast<bool>(out.flush());
}

Clip readWav(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw WavError("cannot read " + file.string());
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        throw WavError(file.string() + " is not a WAV file");
    }
    int channels = 0, rate = 0, bits = 0, format = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = get32(&bytes[at + 4]);
        const unsigned char* body = &bytes[at + 8];
        // A chunk may claim more bytes than the file holds; a cut-off recording then yields the
        // sound that is there.
        const std::size_t available = std::min<std::size_t>(size, bytes.size() - at - 8);
        // A missing or too short fmt chunk leaves format at 0, which the check after the loop
        // rejects.
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && available >= 16) {
            format = get16(body);
            channels = get16(body + 2);
            rate = static_cast<int>(get32(body + 4));
            bits = get16(body + 14);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            data = body;
            dataSize = available;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        // Chunks of other kinds are skipped this way.
        at += 8 + size + (size & 1);
    }
    if (format != 1 || bits != 16) throw WavError(file.string() + ": only 16-bit PCM WAV files can be played");
    if (channels != 1 && channels != 2) throw WavError(file.string() + ": only mono or stereo WAV files can be played");
    if (rate < 4000 || rate > 192000) throw WavError(file.string() + ": unusable sample rate " + std::to_string(rate));
    if (!data) throw WavError(file.string() + " holds no sound data");

    // The division drops an incomplete last frame: 10 bytes of stereo make 2 frames.
    const std::size_t frames = dataSize / (2 * static_cast<std::size_t>(channels));
    std::vector<float> left(frames), right(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // The cast to a signed type restores negative samples: 0xFFFF becomes -1, not 65535.
        left[i] = static_cast<std::int16_t>(get16(data + 2 * (i * channels)));
        right[i] = channels == 2 ? static_cast<std::int16_t>(get16(data + 2 * (i * channels + 1))) : left[i];
    }
    Clip clip;
    clip.name = name;
    // Linear resampling to the mixer's rate: enough for the effects and loops a designer records.
    const double step = static_cast<double>(rate) / Clip::sampleRate;
    // Counts the output positions that do not pass the last input frame: 3 frames at 24 kHz have
    // step 0.5 and give 5, at 0, 0.5, 1, 1.5 and 2. Zero frames are handled apart because frames -
    // 1 would wrap around; the clip is then empty.
    const auto outFrames = frames == 0 ? 0 : static_cast<std::size_t>(std::floor(double(frames - 1) / step)) + 1;
    clip.samples.reserve(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double pos = double(i) * step;
        const auto k = static_cast<std::size_t>(pos);
        const double f = pos - double(k);
        // At the last frame, k + 1 would lie outside the vectors, so that frame is blended with
        // itself.
        const std::size_t k1 = std::min(k + 1, frames - 1);
        clip.samples.push_back(static_cast<std::int16_t>(std::lround(left[k] * (1 - f) + left[k1] * f)));
        clip.samples.push_back(static_cast<std::int16_t>(std::lround(right[k] * (1 - f) + right[k1] * f)));
    }
    return clip;
}

}  // namespace territory
