#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Lorq {

enum class TextEncoding { UTF8, Unicode /* UTF-16 little-endian */ };

// Digests as lower-case hexadecimal and Base64 over UTF-8 text. No shared state; any thread.
class AlgorTool {
public:
    static std::string Md5(std::string_view source);
    // Raises std::runtime_error "MD5File Fail。 ERROR:<reason>" on any failure.
    static std::string MD5File(const std::string& file);
    // On failure the failure's message is returned instead of a digest.
    static std::string Sha1(std::string_view content, TextEncoding encoding = TextEncoding::UTF8);

    static std::string EncodeBase64(std::string_view pCode);
    static std::string EncodeBase64(std::span<const std::uint8_t> pBytes);
    // Malformed Base64 raises Eng::CryptoError (not caught here).
    static std::string DecodeBase64(std::string_view pCode);
    // The bytes as UTF-8 text; ill-formed sequences become U+FFFD.
    static std::string DecodeBase64(std::span<const std::uint8_t> pBytes);
};

} // namespace Lorq
