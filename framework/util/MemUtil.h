#pragma once
#include <string>

namespace Lorq {

class MemUtil {
public:
    // Bytes as K, M or G with two decimals (500 bytes: "0.49K"); "0" from 1024 G on.
    static std::string FormatByte(float pByteCount);
};

} // namespace Lorq
