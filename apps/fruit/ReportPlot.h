#pragma once
#include <string>

#include "AutoplayReport.h"

namespace Fruit {

// The distributions a designer tunes the game by, drawn from an autoplay report: small multiples
// of the score, the round length in drops and in game seconds, the largest kind reached, and the
// bombs and ads per round, each a histogram with its axes, counts and mean and median marks. A
// .png is drawn in software (text through the engine's fonts), a .svg written as text; both show
// the same picture at kWidth × kHeight.
class ReportPlot {
public:
    static constexpr int kWidth = 1500;
    static constexpr int kHeight = 980;

    // Why pPath names no picture this writes (it must end in .png or .svg); empty when it does.
    static std::string FileFault(const std::string& pPath);
    // Draws pReport into pPath through a temporary file; false with the reason otherwise.
    static bool Write(const AutoplayReport& pReport, const std::string& pPath, std::string& pError);
    // The picture as SVG text, and as PNG bytes (empty with the reason in pError on failure).
    static std::string Svg(const AutoplayReport& pReport);
    static std::string Png(const AutoplayReport& pReport, std::string& pError);
};

} // namespace Fruit
