// ImageCodec::Decode: the bytes of a sprite or texture asset as the bundle reader hands them on.
#include <cstdint>
#include <string>

#include "engine/render/ImageCodec.h"
#include "fuzz/FuzzHost.h"

// Needs no engine boot, since the decoder is called directly on the bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    Eng::DecodedImage image;
    std::string error;
    if (Eng::ImageCodec::Decode(pData, pSize, image, error)) {
        LorqFuzz::Require(image.width > 0 && image.height > 0, "a decoded image has a zero side");
        LorqFuzz::Require(image.width <= Eng::ImageCodec::kMaxSide && image.height <= Eng::ImageCodec::kMaxSide,
                          "a decoded image is larger than the cap");
        // Four bytes per pixel: a 3 by 2 image must hold 24. The cast comes first so that the
        // product is computed in size_t.
        LorqFuzz::Require(image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4, "pixel count");
    } else {
        LorqFuzz::Require(!error.empty(), "a refusal without a reason");
    }
    return 0;
}
