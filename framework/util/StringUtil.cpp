/*
 * Rewrites exponent notation as plain decimals without going through a floating-point type, so no
 * digit is lost to binary rounding, and capitalises a first letter. The conversion reads the text
 * into a string of digits plus a scale, checks the range, rounds if there are too many decimals,
 * then places the point.
 */
#include "framework/util/StringUtil.h"

#include <cctype>
#include <string>

#include "framework/base/TLogger.h"

namespace Lorq {

namespace {
constexpr int kMaxIntegerDigits = 29;
constexpr int kMaxScale = 28;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

std::string StringUtil::ChangeEToF(std::string_view pStr) {
    if (pStr.empty() || pStr.find_first_of("Ee") == std::string_view::npos) return std::string(pStr);
    auto fail = [&](const char* pWhy) {
        TLogger::Error("ChangeEToF: " + std::string(pWhy) + ": \"" + std::string(pStr) + "\"");
        return std::string(pStr);
    };

    // [sign] digits [. digits] (e|E) [sign] digits, surrounding blanks allowed.
    size_t pos = 0;
    const size_t endText = pStr.find_last_not_of(" \t\r\n") + 1;
    while (pos < endText && std::isspace(static_cast<unsigned char>(pStr[pos]))) ++pos;
    bool negative = false;
    if (pos < endText && (pStr[pos] == '+' || pStr[pos] == '-')) negative = pStr[pos++] == '-';
    std::string digits;
    int fractionDigits = 0;
    bool point = false;
    for (; pos < endText && (IsDigit(pStr[pos]) || (pStr[pos] == '.' && !point)); ++pos) {
        if (pStr[pos] == '.') {
            point = true;
            continue;
        }
        digits += pStr[pos];
        if (point) ++fractionDigits;
    }
    if (digits.empty() || pos >= endText || (pStr[pos] != 'e' && pStr[pos] != 'E')) return fail("not a number");
    ++pos;
    bool negativeExp = false;
    if (pos < endText && (pStr[pos] == '+' || pStr[pos] == '-')) negativeExp = pStr[pos++] == '-';
    if (pos >= endText) return fail("not a number");
    // The exponent is read with a bound: anything beyond a few hundred is out of range anyway.
    int exponent = 0;
    for (; pos < endText; ++pos) {
        if (!IsDigit(pStr[pos])) return fail("not a number");
        if (exponent < 100000) exponent = exponent * 10 + (pStr[pos] - '0');
    }
    if (negativeExp) exponent = -exponent;

    // Value = digits × 10^−scale, scale = digits after the point.
    const size_t nonZero = digits.find_first_not_of('0');
    // Leading zeros must go before the digits are counted against the integer limit.
    digits = nonZero == std::string::npos ? "0" : digits.substr(nonZero);
    // "1.5E3" gives digits "15" and scale 1 - 3 = -2, so there are 2 + 2 = 4 integer digits and
    // two zeros to append.
    long scale = static_cast<long>(fractionDigits) - exponent;
    const long integerDigits = static_cast<long>(digits.size()) - scale;
    // Checked before zeros are appended, so the exponent cannot grow the text past the limit; zero
    // is let through because it gains no digits.
    if (digits != "0" && integerDigits > kMaxIntegerDigits) return fail("number out of range");
    if (scale < 0) {
        if (digits != "0") digits.append(static_cast<size_t>(-scale), '0');
        scale = 0;
    }
    if (scale > kMaxScale) {
        // Past 28 places the value rounds, half away from zero.
        const size_t drop = static_cast<size_t>(scale - kMaxScale);
        bool up = false;
        // With more places to drop than digits, the first dropped one is an implied zero: 6E-30
        // becomes 0, while 6E-29 rounds up to 1 in the 28th place.
        if (drop > digits.size()) {
            digits = "0";
        } else {
            up = digits[digits.size() - drop] >= '5';
            digits.resize(digits.size() - drop);
            if (digits.empty()) digits = "0";
        }
        if (up) {
            size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            if (i > 0) ++digits[i - 1];
            else digits.insert(digits.begin(), '1');
        }
        scale = kMaxScale;
    }
    const size_t places = static_cast<size_t>(scale);
    // Pads so that a digit stands before the point: "1E-3" holds "1" with 3 places, becomes "0001"
    // and prints as "0.001".
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');

    std::string out = digits.substr(0, digits.size() - places);
    if (places > 0) out += "." + digits.substr(digits.size() - places);
    // Zero gets no minus sign, even when rounding produced it.
    if (negative && out.find_first_not_of("0.") != std::string::npos) out.insert(0, "-");
    return out;
}

std::string StringUtil::ToTitleCase(std::string_view pStr) {
    if (pStr.empty()) TLogger::ToEx("ToTitleCase: the text is empty.");
    std::string out(pStr);
    // toupper needs an unsigned char value; passing a negative char would be undefined behaviour.
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

} // namespace Lorq
