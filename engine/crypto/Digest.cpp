/*
 * Computes MD5 and SHA-1 digests of memory blocks and files, and spells bytes as hex text. The
 * public digest methods differ only in the algorithm and the source they pass on: both OneShot and
 * OfFile run Begin, then Update, then Finish on a single context. MdCtx owns that context, so it
 * is freed even when a step throws. Nothing is kept between calls.
 */
#include "engine/crypto/Digest.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <openssl/err.h>
#include <openssl/evp.h>

#include "engine/crypto/CryptoError.h"

namespace Eng {

namespace {

using MdCtx = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// ERR_get_error takes the oldest entry off the calling thread's error queue, so a second call for
// the same failure would report a different entry or none.
std::string OpenSslError(const char* pWhat) {
    char buf[256] = {0};
    ERR_error_string_n(ERR_get_error(), buf, sizeof(buf));
    return std::string(pWhat) + ": " + buf;
}

MdCtx Begin(const EVP_MD* pMd) {
    MdCtx ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), pMd, nullptr) != 1) throw CryptoError(OpenSslError("digest init failed"));
    return ctx;
}

void Update(EVP_MD_CTX* pCtx, const void* pData, std::size_t pLen) {
    // An empty span may carry a null pointer, so zero length skips the call; the result is then
    // the digest of empty input.
    if (pLen > 0 && EVP_DigestUpdate(pCtx, pData, pLen) != 1) throw CryptoError(OpenSslError("digest update failed"));
}

std::vector<std::uint8_t> Finish(EVP_MD_CTX* pCtx) {
    std::vector<std::uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(pCtx, out.data(), &len) != 1) throw CryptoError(OpenSslError("digest final failed"));
    // The buffer starts at the largest digest size and shrinks to the real one: 16 bytes for MD5,
    // 20 for SHA-1.
    out.resize(len);
    return out;
}

std::vector<std::uint8_t> OneShot(const EVP_MD* pMd, std::span<const std::uint8_t> pData) {
    MdCtx ctx = Begin(pMd);
    Update(ctx.get(), pData.data(), pData.size());
    return Finish(ctx.get());
}

std::vector<std::uint8_t> OfFile(const EVP_MD* pMd, const std::filesystem::path& pFile) {
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(pFile.c_str(), "rb"), &std::fclose);
    if (!file) throw CryptoError("cannot open " + pFile.string() + ": " + std::strerror(errno));
    MdCtx ctx = Begin(pMd);
    std::vector<std::uint8_t> buf(64 * 1024);
    for (;;) {
        std::size_t n = std::fread(buf.data(), 1, buf.size(), file.get());
        Update(ctx.get(), buf.data(), n);
        // fread comes up short only at the end of the file or on an error, and ferror tells the
        // two apart. A file of exactly 64 KiB needs a second read, which returns 0 and ends the
        // loop.
        if (n < buf.size()) {
            if (std::ferror(file.get())) throw CryptoError("cannot read " + pFile.string());
            break;
        }
    }
    return Finish(ctx.get());
}

} // namespace

std::vector<std::uint8_t> Digest::Md5(std::span<const std::uint8_t> pData) { return OneShot(EVP_md5(), pData); }
std::vector<std::uint8_t> Digest::Sha1(std::span<const std::uint8_t> pData) { return OneShot(EVP_sha1(), pData); }
std::vector<std::uint8_t> Digest::Md5File(const std::filesystem::path& pFile) { return OfFile(EVP_md5(), pFile); }
std::vector<std::uint8_t> Digest::Sha1File(const std::filesystem::path& pFile) { return OfFile(EVP_sha1(), pFile); }

std::string Digest::ToHex(std::span<const std::uint8_t> pBytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(pBytes.size() * 2);
    for (std::uint8_t b : pBytes) {
        // High nibble first, so 0x0A becomes "0a" and keeps its leading zero.
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

} // namespace Eng
