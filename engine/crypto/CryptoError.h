#pragma once
#include <stdexcept>
#include <string>

namespace Eng {

// Raised by the crypto area for malformed input or a failing OpenSSL call. Messages never carry
// key material.
class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const std::string& pMessage) : std::runtime_error(pMessage) {}
};

} // namespace Eng
