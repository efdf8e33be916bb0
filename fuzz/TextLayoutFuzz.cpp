// Rich text laid out and drawn by TextGenerator::Populate, with a character cell per drawn
// character (what per-character effects build their quads from). The first four bytes pick the
// settings: alignment and wrapping, font size, line spacing, box; the rest is the text. Every cell
// lies inside the drawn pixels, which never pass the cap.
#include <cstdint>
#include <string_view>

#include "engine/text/TextGenerator.h"
#include "fuzz/FuzzHost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    if (pSize < 4 || pSize > 4096) return 0;
    static Eng::TextGenerator sGenerator;
    Eng::TextGenerationSettings s;
    s.alignment = static_cast<Eng::TextAnchor>(pData[0] % 9);
    s.horizontalOverflow = (pData[0] & 0x10) ? Eng::HorizontalWrapMode::Wrap : Eng::HorizontalWrapMode::Overflow;
    s.verticalOverflow = (pData[0] & 0x20) ? Eng::VerticalWrapMode::Truncate : Eng::VerticalWrapMode::Overflow;
    s.resizeTextForBestFit = (pData[0] & 0x40) != 0;
    s.fontSize = 1 + pData[1] % 160;
    s.lineSpacing = 0.5f + static_cast<float>(pData[2] % 8) * 0.5f;
    s.generationExtents = {static_cast<float>(50 + 30 * (pData[3] & 0x0f)), static_cast<float>(20 + 40 * (pData[3] >> 4))};
    s.characterBoxes = true;
    const std::string_view text(reinterpret_cast<const char*>(pData + 4), pSize - 4);
    Eng::TextGenerator::Result result;
    if (!sGenerator.Populate(text, s, result)) return 0;
    LorqFuzz::Require(result.width > 0 && result.width <= Eng::TextGenerator::kMaxPixels && result.height > 0 &&
                          result.height <= Eng::TextGenerator::kMaxPixels,
                      "pixels past the cap");
    LorqFuzz::Require(result.pixels.size() == static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height),
                      "pixels of the wrong size");
    for (const auto& cell : result.characters)
        LorqFuzz::Require(cell.x >= 0 && cell.y >= 0 && cell.width >= 0 && cell.height >= 0 && cell.x + cell.width <= result.width &&
                              cell.y + cell.height <= result.height,
                          "a character cell outside the drawn pixels");
    return 0;
}
