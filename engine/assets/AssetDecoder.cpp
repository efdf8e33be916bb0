/*
 * Turns the raw bytes of a bundle entry into the asset its kind calls for, and raises AssetError
 * when they do not hold up. Images are decoded to pixels, while audio and fonts keep their file
 * bytes after a look at their headers. The audio checks read sizes from the data itself, so each
 * one is compared with what is left of the file before it is used. CheckImage and CheckAudio run
 * the same tests without building an asset.
 */
#include "engine/assets/AssetDecoder.h"

#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/AudioClipAsset.h"
#include "engine/assets/FontAsset.h"
#include "engine/assets/ImageAsset.h"
#include "engine/assets/MaterialAsset.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/ImageCodec.h"

namespace Eng {

namespace {

// Reads pBytes bytes, lowest first, without a bounds check: the caller makes sure they exist. The
// bytes 44 AC 00 00 give 0xAC44, or 44100. The cast to unsigned char keeps bytes above 0x7F from
// being sign-extended over the higher ones.
std::uint32_t Le(std::string_view p, std::size_t pAt, int pBytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < pBytes; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[pAt + i])) << (8 * i);
    return v;
}

std::vector<std::uint8_t> DecodeImage(const std::string& pName, std::string_view pBytes, int& pWidth, int& pHeight) {
    DecodedImage image;
    std::string error;
    if (pBytes.empty()) throw AssetError("image \"" + pName + "\": no data");
    if (!ImageCodec::Decode(reinterpret_cast<const std::uint8_t*>(pBytes.data()), pBytes.size(), image, error))
        throw AssetError("image \"" + pName + "\" does not decode: " + error);
    pWidth = image.width;
    pHeight = image.height;
    // A member is not moved out by a plain return, so the move saves a copy of the pixels.
    return std::move(image.rgba);
}

// The sample frames of an Ogg stream: the granule position of its last page (0 when that page is
// cut short or holds no position).
int OggFrames(std::string_view p) {
    const std::size_t last = p.rfind("OggS");
    if (last == std::string_view::npos || p.size() - last < 27) return 0;
    std::uint64_t granule = 0;
    // The position is eight bytes at offset 6, lowest first, so the loop starts from the highest.
    for (int i = 7; i >= 0; --i) granule = (granule << 8) | static_cast<unsigned char>(p[last + 6 + static_cast<std::size_t>(i)]);
    return granule > 0x7FFFFFFFu ? 0 : static_cast<int>(granule); // all ones: no position on that page
}

// The first Ogg page must be whole and carry a Vorbis or Opus identification header.
template <class Fail>
void CheckOgg(std::string_view p, Fail& fail, int& pChannels, int& pFrequency, int& pSamples) {
    // A page is a 27-byte header, one length byte for each segment, then the segments. With one
    // segment of 30 bytes it needs 27 + 1 + 30 = 58 bytes. Each test makes the reads after it
    // valid, which relies on fail throwing.
    if (p.size() < 27) fail("Ogg page header cut short");
    if (p[4] != 0) fail("unsupported Ogg version");
    const std::size_t segments = static_cast<unsigned char>(p[26]);
    if (p.size() < 27 + segments) fail("Ogg segment table runs past the end of the file");
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += static_cast<unsigned char>(p[27 + i]);
    if (body > p.size() - 27 - segments) fail("Ogg page size beyond the end of the file");
    std::string_view packet = p.substr(27 + segments, body);
    // Sixteen bytes are enough for the fields read here: the channel count at 11 and the rate at
    // 12 to 15.
    if (packet.size() >= 16 && packet.substr(0, 7) == std::string_view("\x01vorbis", 7)) {
        const int channels = static_cast<unsigned char>(packet[11]);
        const std::uint32_t rate = Le(packet, 12, 4);
        if (channels < 1 || rate < 1000 || rate > 384000) fail("bad Vorbis channel count or sample rate");
        pChannels = channels;
        pFrequency = static_cast<int>(rate);
        pSamples = OggFrames(p);
        return;
    }
    // An Opus stream is accepted with channels, rate and samples left at the zeros CheckAudio set.
    if (packet.size() >= 19 && packet.substr(0, 8) == "OpusHead") return;
    fail("the first Ogg page holds no Vorbis or Opus header");
}

// After an optional ID3v2 tag that fits the file, a whole MPEG audio frame with a valid header.
template <class Fail>
void CheckMp3(std::string_view p, Fail& fail) {
    std::size_t at = 0;
    if (p.substr(0, 3) == "ID3") {
        if (p.size() < 10) fail("ID3 tag cut short");
        std::uint32_t size = 0;
        for (int i = 6; i < 10; ++i) {
            const auto b = static_cast<unsigned char>(p[i]);
            if (b & 0x80) fail("bad ID3 tag size");
            // Each byte carries seven bits: 00 00 02 01 gives 2 * 128 + 1 = 257, so the audio is
            // expected at byte 267.
            size = (size << 7) | b;
        }
        if (size > p.size() - 10) fail("ID3 tag size beyond the end of the file");
        at = 10 + size;
    }
    if (p.size() - at < 4) fail("no MPEG audio frame");
    const auto b1 = static_cast<unsigned char>(p[at + 1]), b2 = static_cast<unsigned char>(p[at + 2]);
    if (static_cast<unsigned char>(p[at]) != 0xFF || (b1 & 0xE0) != 0xE0) fail("no MPEG audio frame");
    const int version = (b1 >> 3) & 3, layer = (b1 >> 1) & 3, bitrateIndex = b2 >> 4, rateIndex = (b2 >> 2) & 3;
    // Refuses the reserved values and the free bitrate (index 0), which would leave the frame
    // length below without a table value.
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) fail("bad MPEG audio frame header");
    if (layer == 1) { // layer III: the frame's declared length must fit
        static const int kV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
        static const int kV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
        static const int kRates[3] = {44100, 48000, 32000};
        // The table holds the MPEG-1 rates; MPEG-2 halves them and MPEG-2.5 quarters them, so
        // 44100 becomes 22050 or 11025.
        const int rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
        const int bitrate = (version == 3 ? kV1 : kV2)[bitrateIndex] * 1000;
        // For the header FF FB 90 00 the bitrate is 128000 and the rate 44100, so the frame takes
        // 144 * 128000 / 44100 = 417 bytes, rounded down, with no padding byte.
        const std::size_t length = static_cast<std::size_t>((version == 3 ? 144 : 72) * bitrate / rate + ((b2 >> 1) & 1));
        if (length > p.size() - at) fail("MPEG audio frame size beyond the end of the file");
    }
}

} // namespace

// A full decode whose pixels are thrown away, so it costs as much as loading the image.
void AssetDecoder::CheckImage(const std::string& pName, std::string_view pBytes, int& pWidth, int& pHeight) {
    DecodeImage(pName, pBytes, pWidth, pHeight);
}

void AssetDecoder::CheckAudio(const std::string& pName, std::string_view p, int& pChannels, int& pFrequency, int& pSamples) {
    // MP3 and Opus data pass without setting these, so zero tells the caller that the value was
    // not read.
    pChannels = pFrequency = pSamples = 0;
    auto fail = [&](const std::string& pWhy) { throw AssetError("audio clip \"" + pName + "\" does not decode: " + pWhy); };
    if (p.size() >= 4 && p.substr(0, 4) == "OggS") return CheckOgg(p, fail, pChannels, pFrequency, pSamples);
    if (p.size() >= 3 &&
        (p.substr(0, 3) == "ID3" || (static_cast<unsigned char>(p[0]) == 0xFF && (static_cast<unsigned char>(p[1]) & 0xE0) == 0xE0)))
        return CheckMp3(p, fail);
    // The length test also makes the subtraction of 8 below unable to wrap.
    if (p.size() < 12 || p.substr(0, 4) != "RIFF" || p.substr(8, 4) != "WAVE") fail("not a WAV, MP3 or OGG file");
    if (Le(p, 4, 4) > p.size() - 8) fail("RIFF size beyond the end of the file");
    bool haveFormat = false;
    int blockAlign = 0;
    std::size_t at = 12;
    // The first comparison has to come first: past the end, p.size() - at would wrap to a huge
    // number and let the loop read on.
    while (at <= p.size() && p.size() - at >= 8) { // an odd last chunk's pad byte may lie past the end
        std::string_view id = p.substr(at, 4);
        const std::uint32_t size = Le(p, at + 4, 4);
        at += 8;
        if (size > p.size() - at) fail("chunk \"" + std::string(id) + "\" runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16) fail("short format chunk");
            const std::uint32_t format = Le(p, at, 2);
            pChannels = static_cast<int>(Le(p, at + 2, 2));
            // A rate too large for an int turns negative and fails the range test below.
            pFrequency = static_cast<int>(Le(p, at + 4, 4));
            blockAlign = static_cast<int>(Le(p, at + 12, 2));
            const std::uint32_t bits = Le(p, at + 14, 2);
            if (format != 1 && format != 3 && format != 0xFFFE) fail("unsupported sample format " + std::to_string(format));
            if (pChannels < 1 || pChannels > 8) fail("bad channel count");
            if (pFrequency < 1000 || pFrequency > 384000) fail("bad sample rate");
            if (bits != 8 && bits != 16 && bits != 24 && bits != 32) fail("bad sample size");
            // 16-bit stereo needs 2 * 2 = 4. Since channels and sample size were tested first,
            // blockAlign is at least 1 here, and the division for the data chunk cannot be by
            // zero.
            if (blockAlign != pChannels * static_cast<int>(bits / 8)) fail("bad block alignment");
            haveFormat = true;
        } else if (id == "data") {
            // Without a format chunk blockAlign would still be 0.
            if (!haveFormat) fail("data before the format chunk");
            // Counts frames, not single values: 176400 bytes at 4 bytes a frame are 44100. The
            // first data chunk ends the check, so later chunks are not looked at.
            pSamples = static_cast<int>(size / static_cast<std::uint32_t>(blockAlign));
            return;
        }
        // Chunks start at even distances: a size of 5 moves on by 6.
        at += size + (size & 1);
    }
    fail("no data chunk");
}

// pBytes is taken by value so that audio, font and text assets can take it over without a copy.
// pResolveTypes matters to templates alone.
std::shared_ptr<Asset> AssetDecoder::Decode(const std::string& pName, AssetKind pKind, std::string pBytes, bool pResolveTypes) {
    switch (pKind) {
        case AssetKind::Template: return ObjectTemplate::Parse(pName, pBytes, pResolveTypes);
        case AssetKind::Sprite:
        case AssetKind::Texture: {
            int w = 0, h = 0;
            auto pixels = DecodeImage(pName, pBytes, w, h);
            return std::make_shared<ImageAsset>(pName, pKind, w, h, std::move(pixels));
        }
        case AssetKind::AudioClip: {
            int channels = 0, rate = 0, samples = 0;
            CheckAudio(pName, pBytes, channels, rate, samples);
            return std::make_shared<AudioClipAsset>(pName, std::move(pBytes), channels, rate, samples);
        }
        case AssetKind::Font: {
            // Fewer than four bytes give a shorter magic, which matches none of the three.
            std::string_view magic = std::string_view(pBytes).substr(0, 4);
            // The length is given because the text starts with a zero byte, which would otherwise
            // end it at once.
            if (magic != std::string_view("\0\1\0\0", 4) && magic != "OTTO" && magic != "true")
                throw AssetError("font \"" + pName + "\" is not a TrueType or OpenType file");
            return std::make_shared<FontAsset>(pName, std::move(pBytes));
        }
        case AssetKind::Text:
        // Stored as they are, with no check of the content here.
        case AssetKind::Scene: return std::make_shared<TextAsset>(pName, std::move(pBytes), pKind);
        case AssetKind::Manifest: return AssetBundleManifest::Parse(pName, pBytes);
        case AssetKind::Material: return MaterialAsset::Parse(pName, pBytes);
    }
    throw AssetError("asset \"" + pName + "\": unknown kind");
}

} // namespace Eng
