/*
 * Wraps the engine's digest and Base64 functions for text input. Text is viewed as raw bytes, run
 * through the engine, and returned as a string. Failures are handled differently from method to
 * method: some raise, some log and return an empty string, and Sha1 returns the message itself.
 */
#include "framework/persistence/AlgorTool.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Digest.h"
#include "framework/base/TLogger.h"
#include "framework/persistence/Utf8Text.h"

namespace Lorq {

namespace {

// Only a view, no copy: the text must outlive the span.
std::span<const std::uint8_t> Bytes(std::string_view pText) { return {reinterpret_cast<const std::uint8_t*>(pText.data()), pText.size()}; }

} // namespace

std::string AlgorTool::Md5(std::string_view source) { return Eng::Digest::ToHex(Eng::Digest::Md5(Bytes(source))); }

std::string AlgorTool::MD5File(const std::string& file) {
    try {
        return Eng::Digest::ToHex(Eng::Digest::Md5File(file));
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("MD5File Fail\u3002 ERROR:") + e.what());
    }
}

// A caller that needs to notice a failure has to check the result's form, as a message comes back
// in the same string as a digest.
std::string AlgorTool::Sha1(std::string_view content, TextEncoding encoding) {
    try {
        if (encoding == TextEncoding::UTF8) return Eng::Digest::ToHex(Eng::Digest::Sha1(Bytes(content)));
        std::u16string units = Utf8Text::ToUtf16(content);
        std::vector<std::uint8_t> bytes;
        bytes.reserve(units.size() * 2);
        // The low byte goes first whatever the machine's own byte order, and no byte order mark is
        // added: "A" is hashed as 41 00.
        for (char16_t u : units) {
            bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(u >> 8));
        }
        return Eng::Digest::ToHex(Eng::Digest::Sha1(bytes));
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::string AlgorTool::EncodeBase64(std::string_view pCode) { return EncodeBase64(Bytes(pCode)); }

// Empty input also encodes to "", so the result alone does not tell a failure from no data.
std::string AlgorTool::EncodeBase64(std::span<const std::uint8_t> pBytes) {
    try {
        return Eng::Base64::Encode(pBytes);
    } catch (const std::exception& e) {
        TLogger::Error(std::string("Base64Error ") + e.what());
        return "";
    }
}

std::string AlgorTool::DecodeBase64(std::string_view pCode) {
    // Decoding stays outside the try of the overload below, so its exception reaches the caller.
    std::vector<std::uint8_t> bytes = Eng::Base64::Decode(pCode);
    return DecodeBase64(std::span<const std::uint8_t>(bytes));
}

std::string AlgorTool::DecodeBase64(std::span<const std::uint8_t> pBytes) {
    try {
        return Utf8Text::Sanitize(pBytes);
    } catch (const std::exception& e) {
        TLogger::Error(std::string("Base64Error ") + e.what());
        return "";
    }
}

} // namespace Lorq
