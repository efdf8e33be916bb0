/*
 * Scrambles texts and byte buffers and restores them, with AES, XOR or small character shifts. The
 * AES calls first turn their key text into 32 bytes through AesKey, then run the cipher inside
 * Guard, which reports standard exceptions through TLogger::ToEx. The stream and XOR methods
 * refuse an empty key up front, because they index the key modulo its length. Settings are fetched
 * from MixKeys at each use, and nothing is cached here between calls.
 */
#include "framework/persistence/MixTool.h"

#include <cstring>
#include <exception>

#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "framework/base/EditorUtil.h"
#include "framework/base/GameConst.h"
#include "framework/base/TLogger.h"
#include "framework/persistence/AlgorTool.h"
#include "framework/persistence/MixKeys.h"
#include "framework/persistence/Utf8Text.h"

namespace Lorq {

namespace {

std::span<const std::uint8_t> Bytes(std::string_view pText) { return {reinterpret_cast<const std::uint8_t*>(pText.data()), pText.size()}; }

void RequireKey(std::string_view pKey, const char* pWhere) {
    if (pKey.empty()) TLogger::ToEx(std::string(pWhere) + ": the key is empty");
}

// FmtPassword counts UTF-16 units while AES needs bytes, so the size is checked again after
// formatting. An ASCII key gives 32 bytes; a key with one "é" gives 32 units but 33 UTF-8 bytes
// and is refused.
std::vector<std::uint8_t> AesKey(std::string_view pKey) {
    std::string formatted = MixTool::FmtPassword(pKey);
    if (formatted.size() != static_cast<std::size_t>(MixTool::AESKeyLength))
        TLogger::ToEx("AES key text must be ASCII (its formatted form is not 32 bytes)");
    return {formatted.begin(), formatted.end()};
}

std::vector<std::uint8_t> Range(const std::vector<std::uint8_t>& pArray, int pOffset, int pLength) {
    // The signs are tested before the casts, and the sum is made in size_t so that two large ints
    // cannot overflow. With a 16-byte array, offset 4 allows length 12 but not 13.
    if (pOffset < 0 || pLength < 0 || static_cast<std::size_t>(pOffset) + static_cast<std::size_t>(pLength) > pArray.size())
        TLogger::ToEx("AES byte range is outside the array");
    return {pArray.begin() + pOffset, pArray.begin() + pOffset + pLength};
}

// Runs pBody and returns its result. A TvGameException passes through with its message unchanged;
// another std::exception is reported again with pWhat in front, so callers have one exception type
// to handle.
template <class F>
auto Guard(const char* pWhat, F pBody) {
    try {
        return pBody();
    } catch (const TvGameException&) {
        throw;
    } catch (const std::exception& e) {
        TLogger::ToEx(std::string(pWhat) + ": " + e.what());
    }
}

bool EndsWithTrailer(const std::vector<std::uint8_t>& pData, int pLen) {
    // Also keeps the memcmp start from falling before the buffer when pLen is under 17.
    if (pLen < MixTool::kLastWorldLength) return false;
    return std::memcmp(pData.data() + pLen - MixTool::kLastWorldLength, MixTool::kLastWorld, MixTool::kLastWorldLength) == 0;
}

void CheckLength(const std::vector<std::uint8_t>& pData, int pLen, const char* pWhere) {
    if (pLen < 0 || static_cast<std::size_t>(pLen) > pData.size()) TLogger::ToEx(std::string(pWhere) + ": length is outside the buffer");
}

} // namespace

// These three ask MixKeys on every call, so values replaced by MixKeys::Load apply from the next
// call on.
char MixTool::AESFillChar() { return MixKeys::Current().aesFillChar; }
std::string MixTool::DefaultPassword() { return MixKeys::Current().defaultPassword; }
std::string MixTool::kDefaultBase64MixKey() { return MixKeys::Current().base64MixKey; }

std::string MixTool::FmtPassword(std::string_view s) {
    std::u16string units = Utf8Text::ToUtf16(s);
    // "abc" gets 29 fill characters; a text of exactly 32 units passes through unchanged.
    if (units.size() < static_cast<std::size_t>(AESKeyLength))
        units.append(AESKeyLength - units.size(), static_cast<char16_t>(AESFillChar()));
    else if (units.size() > static_cast<std::size_t>(AESKeyLength)) units.resize(AESKeyLength);
    return Utf8Text::FromUtf16(units);
}

std::string MixTool::Encrypt(std::string_view str, std::string_view key) {
    std::vector<std::uint8_t> k = AesKey(key);
    return Guard("AES encrypt failed", [&] { return Eng::Base64::Encode(Eng::Aes::EncryptEcb(k, Bytes(str))); });
}

std::string MixTool::Decrypt(std::string_view str, std::string_view key) {
    std::vector<std::uint8_t> k = AesKey(key);
    // Undoes Encrypt in reverse order: Base64 first, then AES. Both steps sit inside Guard, so
    // malformed Base64 and a failed decryption surface the same way.
    return Guard("AES decrypt failed", [&] { return Utf8Text::Sanitize(Eng::Aes::DecryptEcb(k, Eng::Base64::Decode(str))); });
}

std::vector<std::uint8_t> MixTool::Encrypt(const std::vector<std::uint8_t>& array, int offset, int length, std::string_view key) {
    std::vector<std::uint8_t> k = AesKey(key);
    // Copies the requested bytes, so the caller's array is left untouched. Unlike the text form,
    // the result is raw cipher bytes without Base64.
    std::vector<std::uint8_t> data = Range(array, offset, length);
    return Guard("AES encrypt failed", [&] { return Eng::Aes::EncryptEcb(k, data); });
}

std::vector<std::uint8_t> MixTool::Decrypt(const std::vector<std::uint8_t>& array, int offset, int length, std::string_view key) {
    std::vector<std::uint8_t> k = AesKey(key);
    std::vector<std::uint8_t> data = Range(array, offset, length);
    return Guard("AES decrypt failed", [&] { return Eng::Aes::DecryptEcb(k, data); });
}

// Shifts each byte up by 0, 1 or 2, the key byte modulo 3, and moves to the next key byte after
// each shifted one. StreamSubCrypt reverses this for ASCII letters.
std::string MixTool::StreamAddCrypt(std::string_view pSrc, std::string_view pKey) {
    RequireKey(pKey, "StreamAddCrypt");
    std::string out(pSrc);
    std::size_t j = 0;
    for (char& c : out) {
        auto b = static_cast<std::uint8_t>(c);
        // An underscore stays as it is and uses up no key byte. Both directions must skip it
        // alike, or their key positions drift apart.
        if (b == '_') continue;
        b = static_cast<std::uint8_t>(b + static_cast<std::uint8_t>(pKey[j]) % 3);
        // Results from 0x7A up wrap down by 0x50. With key byte 'b' (98 % 3 = 2), 'y' 0x79 becomes
        // 0x7B and then 0x2B, '+'.
        if (b >= 0x7A) b = static_cast<std::uint8_t>(b - 0x50);
        c = static_cast<char>(b);
        j = (j + 1) % pKey.size();
    }
    return Utf8Text::Sanitize(out);
}

std::string MixTool::StreamSubCrypt(std::string_view pSrc, std::string_view pKey) {
    RequireKey(pKey, "StreamSubCrypt");
    std::string out(pSrc);
    std::size_t j = 0;
    for (char& c : out) {
        auto b = static_cast<std::uint8_t>(c);
        if (b == '_') continue;
        // Undoes the wrap before the shift is taken off: '+' 0x2B goes back to 0x7B, and minus 2
        // gives 'y' 0x79.
        if (b <= 0x3D) b = static_cast<std::uint8_t>(b + 0x50);
        b = static_cast<std::uint8_t>(b - static_cast<std::uint8_t>(pKey[j]) % 3);
        c = static_cast<char>(b);
        j = (j + 1) % pKey.size();
    }
    return Utf8Text::Sanitize(out);
}

void MixTool::StreamMixByteData(std::vector<std::uint8_t>& pSrc, std::string_view pKey) {
    RequireKey(pKey, "StreamMixByteData");
    // The key repeats over the buffer: with a 3-byte key, byte 4 is combined with key byte 1.
    for (std::size_t i = 0; i < pSrc.size(); ++i) pSrc[i] ^= static_cast<std::uint8_t>(pKey[i % pKey.size()]);
}

std::vector<std::uint8_t> MixTool::EncodeByteAll(const std::vector<std::uint8_t>& pData, int pLen, std::string_view pStr) {
    CheckLength(pData, pLen, "EncodeByteAll");
    RequireKey(pStr, "EncodeByteAll");
    // Without this test a second encoding would XOR the data back to plain and add another
    // trailer. The whole of pData is returned here, not just its first pLen bytes.
    if (EndsWithTrailer(pData, pLen)) return pData;
    std::u16string key = Utf8Text::ToUtf16(pStr);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(pLen) + kLastWorldLength);
    // Takes the low byte of each UTF-16 unit of the key, whereas StreamMixByteData takes its UTF-8
    // bytes. The two agree only for ASCII keys, so they are not interchangeable.
    for (int i = 0; i < pLen; ++i) out[i] = static_cast<std::uint8_t>(pData[i] ^ (key[i % key.size()] & 0xFF));
    std::memcpy(out.data() + pLen, kLastWorld, kLastWorldLength);
    return out;
}

std::vector<std::uint8_t> MixTool::DecodeByteAll(std::vector<std::uint8_t>& pData, int pLen, std::string_view pStr) {
    CheckLength(pData, pLen, "DecodeByteAll");
    RequireKey(pStr, "DecodeByteAll");
    if (!EndsWithTrailer(pData, pLen)) return pData;
    std::u16string key = Utf8Text::ToUtf16(pStr);
    // The trailer is left out of the result: pLen 22 gives 5 bytes. pData itself keeps its size
    // and its trailer, with only the bytes before the trailer changed.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(pLen) - kLastWorldLength);
    for (std::size_t i = 0; i < out.size(); ++i) {
        pData[i] = static_cast<std::uint8_t>(pData[i] ^ (key[i % key.size()] & 0xFF));
        out[i] = pData[i];
    }
    return out;
}

std::string MixTool::EncodeBaseStr(std::string_view pContent) {
    std::string key = kDefaultBase64MixKey();
    std::vector<std::uint8_t> bytes(pContent.begin(), pContent.end());
    // ASCII text with an ASCII key stays below 0x80 after the XOR, so the result is still valid
    // UTF-8.
    StreamMixByteData(bytes, key);
    return Utf8Text::Sanitize(bytes);
}

std::string MixTool::DecodeBaseStr(std::string_view pContent) { return EncodeBaseStr(pContent); }

std::string MixTool::MixString(std::string_view pName) {
    // Settled at compile time, so a build digests either every name passed here or none.
    if constexpr (EditorUtil::IsMix) return AlgorTool::Md5(pName);
    else return std::string(pName);
}

std::vector<std::uint8_t> MixTool::DecryptionByte(const std::vector<std::uint8_t>& pSrc) {
    // A buffer of exactly the header length is accepted and gives an empty result.
    if (pSrc.size() < static_cast<std::size_t>(GameConst::kBundleOffset))
        TLogger::ToEx("DecryptionByte: the buffer is shorter than the bundle header");
    return {pSrc.begin() + GameConst::kBundleOffset, pSrc.end()};
}

} // namespace Lorq
