#include "framework/util/NumberFormater.h"

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace Lorq {

namespace {

// Rounds the decimal text of a finite number (as fmt writes its shortest form: digits, an
// optional point, an optional exponent) to pDigits decimals, half away from zero.
std::string RoundDecimalText(const std::string& pText, int pDigits) {
    size_t pos = 0;
    const bool negative = pText[0] == '-';
    if (negative) ++pos;
    std::string digits;
    int pointAt = -1; // number of digits before the point
    for (; pos < pText.size() && pText[pos] != 'e' && pText[pos] != 'E'; ++pos) {
        if (pText[pos] == '.') pointAt = static_cast<int>(digits.size());
        else digits += pText[pos];
    }
    if (pointAt < 0) pointAt = static_cast<int>(digits.size());
    if (pos < pText.size()) pointAt += std::atoi(pText.c_str() + pos + 1);

    // Keep pointAt + pDigits digits, rounding on the first dropped one.
    const int keep = pointAt + pDigits;
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            int i = keep - 1;
            for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i) digits[static_cast<size_t>(i)] = '0';
            if (i >= 0) {
                ++digits[static_cast<size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++pointAt;
            }
        }
    }
    // Lay the digits out as integer part and pDigits decimals.
    std::string intPart;
    std::string fracPart;
    for (int i = 0; i < pointAt + pDigits; ++i) {
        const char c = i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)] : '0';
        if (i < pointAt) intPart += c;
        else if (i >= 0) fracPart += c;
    }
    if (pointAt < 0) fracPart.insert(0, static_cast<size_t>(std::min(-pointAt, pDigits)), '0');
    fracPart.resize(static_cast<size_t>(pDigits), '0');
    const size_t firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? "0" : intPart.substr(firstNonZero);

    const bool zero = intPart == "0" && fracPart.find_first_not_of('0') == std::string::npos;
    std::string out = (negative && !zero) ? "-" : "";
    out += intPart;
    if (pDigits > 0) out += "." + fracPart;
    return out;
}

// A template, so that a float keeps its own shortest text: 0.1f is "0.1", but widened to double it
// would be "0.10000000149011612".
template <class F>
std::string FixedOf(F pNumber, int pDigits) {
    if (std::isnan(pNumber)) return "NaN";
    if (std::isinf(pNumber)) return pNumber < 0 ? "-Infinity" : "Infinity";
    if (pDigits < 0) pDigits = 0;
    return RoundDecimalText(fmt::format("{}", pNumber), pDigits);
}

std::string Short(std::int64_t pNumber, bool pAsFloat) {
    struct Step {
        std::int64_t from;
        const char* letter;
    };
    // Largest first, because the first step not above the number wins; negative numbers match none
    // and come out in full.
    static constexpr Step kSteps[] = {{1000000000, "B"}, {1000000, "M"}, {1000, "K"}};
    for (const Step& step : kSteps) {
        if (pNumber < step.from) continue;
        if (pAsFloat) return FixedOf(static_cast<float>(pNumber) / static_cast<float>(step.from), 1) + step.letter;
        return std::to_string(pNumber / step.from) + step.letter;
    }
    return std::to_string(pNumber);
}

} // namespace

std::string NumberFormater::ToFixed(double pNumber, int pDigits) { return FixedOf(pNumber, pDigits); }
std::string NumberFormater::ToFixed(float pNumber, int pDigits) { return FixedOf(pNumber, pDigits); }

std::string NumberFormater::ToMoneyInt(std::int64_t pNumber) {
    const bool negative = pNumber < 0;
    // Negating as unsigned is defined even for the lowest int64_t, whose magnitude does not fit
    // the signed type.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(pNumber) : static_cast<std::uint64_t>(pNumber);
    const std::string digits = std::to_string(magnitude);
    std::string out = negative ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the count of digits left is a multiple of three: 1234567 gets one
        // before the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string NumberFormater::ToShortIntNumber(std::int64_t pNumber) { return Short(pNumber, false); }
std::string NumberFormater::ToShortFloatNumber(std::int64_t pNumber) { return Short(pNumber, true); }

} // namespace Lorq
