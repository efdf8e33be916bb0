#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Lorq {

// The framework's scramblers: the XOR byte stream of scrambled saves and version files, the
// trailer-marked whole-buffer XOR, the additive/subtractive character streams, AES-256-ECB of
// texts and byte ranges, the bundle-name digest switch and the bundle header skip.
// No shared state beyond the key settings (MixKeys); any thread. An empty key is refused with a
// TvGameException rather than used.
class MixTool {
public:
    static constexpr const char* kLastWorld = "_dvkvgt_73_!_fthn";
    static constexpr int kLastWorldLength = 17;
    static constexpr int AESKeyLength = 32;

    // Key settings (MixKeys), with compiled-in defaults.
    static char AESFillChar();
    static std::string DefaultPassword();
    static std::string kDefaultBase64MixKey();

    // Pads with AESFillChar or cuts to 32 characters (UTF-16 code units).
    static std::string FmtPassword(std::string_view s);

    // Text forms: UTF-8 plaintext <-> Base64 cipher text. Byte forms: `length` bytes of `array`
    // from `offset`. A key whose formatted form is not 32 bytes (non-ASCII), a range outside the
    // array, malformed Base64 or a wrong key/padding on decrypt raise TvGameException.
    static std::string Encrypt(std::string_view str, std::string_view key);
    static std::string Decrypt(std::string_view str, std::string_view key);
    static std::vector<std::uint8_t> Encrypt(const std::vector<std::uint8_t>& array, int offset, int length, std::string_view key);
    static std::vector<std::uint8_t> Decrypt(const std::vector<std::uint8_t>& array, int offset, int length, std::string_view key);

    static std::string StreamAddCrypt(std::string_view pSrc, std::string_view pKey);
    static std::string StreamSubCrypt(std::string_view pSrc, std::string_view pKey);

    // XOR with the key's UTF-8 bytes, in place; applying it twice restores the buffer.
    static void StreamMixByteData(std::vector<std::uint8_t>& pSrc, std::string_view pKey);

    // Whole-buffer XOR marked by the kLastWorld trailer. Encoding already-encoded data (or
    // decoding data without the trailer) gives it back unchanged. DecodeByteAll also decodes
    // pData in place, as callers expect.
    static std::vector<std::uint8_t> EncodeByteAll(const std::vector<std::uint8_t>& pData, int pLen, std::string_view pStr);
    static std::vector<std::uint8_t> DecodeByteAll(std::vector<std::uint8_t>& pData, int pLen, std::string_view pStr);

    // The version-file text scrambler (XOR with kDefaultBase64MixKey); its own inverse.
    static std::string EncodeBaseStr(std::string_view pContent);
    static std::string DecodeBaseStr(std::string_view pContent);

    // The bundle-name digest when names are digested (EditorUtil::IsMix), else the name.
    static std::string MixString(std::string_view pName);

    // The bundle data after its 43-byte header.
    static std::vector<std::uint8_t> DecryptionByte(const std::vector<std::uint8_t>& pSrc);
};

} // namespace Lorq
