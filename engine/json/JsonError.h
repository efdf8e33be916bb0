#pragma once
#include <stdexcept>
#include <string>

namespace Eng {

// Malformed JSON text, or a member whose value has the wrong kind for its field.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& pMessage) : std::runtime_error(pMessage) {}
};

} // namespace Eng
