// The web time service's answer: ServerTime::ParseAnswer takes any text, and what it takes is a
// time of its range that turns into a date.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/kit/ServerTime.h"
#include "fuzz/FuzzHost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    using Lorq::Kit::ServerTime;
    const std::string_view text(reinterpret_cast<const char*>(pData), pSize);
    std::int64_t seconds = -1;
    if (!ServerTime::ParseAnswer(text, seconds)) {
        LorqFuzz::Require(seconds == -1, "a refused answer changed the seconds");
        return 0;
    }
    LorqFuzz::Require(seconds >= ServerTime::kMinAnswerMillis / 1000 && seconds < ServerTime::kMaxAnswerMillis / 1000,
                      "an answer outside the range was taken");
    LorqFuzz::Require(ServerTime::GetDateStr(seconds).size() == 19, "a taken answer gave no date");
    return 0;
}
