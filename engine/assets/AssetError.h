#pragma once
#include <stdexcept>
#include <string>

namespace Eng {

// A bundle or asset that cannot be read: corrupt table, checksum mismatch, undecodable data,
// malformed template. The message names the file or asset.
class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& pMessage) : std::runtime_error(pMessage) {}
};

} // namespace Eng
