#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace Eng {

// Turns an asset's stored bytes into an asset object: images are decoded (SDL_image), audio
// clips have their header checked, templates are parsed. Any thread. Raises AssetError naming
// the asset.
class AssetDecoder {
public:
    // pResolveTypes: template component types must be registered (false for tools that only
    // check the structure).
    static std::shared_ptr<Asset> Decode(const std::string& pName, AssetKind pKind, std::string pBytes, bool pResolveTypes = true);

    // Decoded size of an image; AssetError when it does not decode.
    static void CheckImage(const std::string& pName, std::string_view pBytes, int& pWidth, int& pHeight);
    // Checks an audio file's header (WAV in full; MP3 and OGG by their signature) and gives the
    // channel count, rate and sample frames (0 when not known).
    static void CheckAudio(const std::string& pName, std::string_view pBytes, int& pChannels, int& pFrequency, int& pSamples);
};

} // namespace Eng
