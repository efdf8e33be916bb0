#pragma once
#include <cstdint>
#include <string>

namespace Lorq {

// Number texts in invariant form (group separator ",", decimal point "."); fixed decimals round
// half away from zero on the number's shortest decimal form, as the platform's formatting did.
class NumberFormater {
public:
    static std::string ToMoneyInt(std::int64_t pNumber);
    static std::string ToMoneyInt(int pNumber) { return ToMoneyInt(static_cast<std::int64_t>(pNumber)); }
    static std::string ToPoint2(float pNumber) { return ToFixed(pNumber, 2); }
    static std::string ToPoint1(float pNumber) { return ToFixed(pNumber, 1); }
    // 1000 … → "K", 1000000 … → "M", 1000000000 … → "B", by integer division; below 1000 plain.
    static std::string ToShortIntNumber(std::int64_t pNumber);
    // The same ranges with the quotient as a float with one decimal.
    static std::string ToShortFloatNumber(std::int64_t pNumber);

    // pNumber with pDigits decimals ("F" + pDigits).
    static std::string ToFixed(double pNumber, int pDigits);
    static std::string ToFixed(float pNumber, int pDigits);
};

} // namespace Lorq
