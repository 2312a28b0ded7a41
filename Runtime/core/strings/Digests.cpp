/*
 * Wraps one OpenSSL digest context per object: the constructor starts it, Update feeds it as often
 * as needed, and Finish or FinishHex ends it once. Failures of the library go to DigestFailed,
 * which aborts, so callers have no error to check. The one-shot helpers run that whole sequence on
 * a local object.
 */
#include "Runtime/core/strings/Digests.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>

namespace digests
{
[[noreturn]] void DigestFailed(const char* step)
{
    std::fprintf(stderr, "Message digest: %s failed\n", step);
    std::abort();
}
} // namespace digests

MessageDigest::MessageDigest(const EVP_MD* kind) : m_Context(EVP_MD_CTX_new()), m_Size(EVP_MD_get_size(kind))
{
    if (m_Context == nullptr || EVP_DigestInit_ex(m_Context, kind, nullptr) != 1)
        digests::DigestFailed("start");
}

MessageDigest::~MessageDigest()
{
    EVP_MD_CTX_free(m_Context);
}

void MessageDigest::Update(const void* data, size_t length)
{
    // An empty piece skips the library call, so data is not used when length is 0.
    if (length != 0 && EVP_DigestUpdate(m_Context, data, length) != 1)
        digests::DigestFailed("update");
}

void MessageDigest::Finish(uint8_t* digest)
{
    unsigned written = 0;
    if (EVP_DigestFinal_ex(m_Context, digest, &written) != 1 || written != m_Size)
        digests::DigestFailed("finish");
}

std::string MessageDigest::FinishHex()
{
    // Sized for the library's largest digest; only the first m_Size bytes are printed, so MD5
    // gives 32 characters and SHA-1 gives 40.
    uint8_t digest[EVP_MAX_MD_SIZE];
    Finish(digest);
    static const char kHexDigits[] = "0123456789abcdef";
    std::string text(m_Size * 2, '0');
    for (size_t i = 0; i < m_Size; ++i)
    {
        text[i * 2] = kHexDigits[digest[i] >> 4];
        text[i * 2 + 1] = kHexDigits[digest[i] & 15];
    }
    return text;
}

MD5Digest::MD5Digest() : MessageDigest(EVP_md5()) {}

SHA1Digest::SHA1Digest() : MessageDigest(EVP_sha1()) {}

std::string MD5Hex(const void* data, size_t length)
{
    MD5Digest digest;
    digest.Update(data, length);
    return digest.FinishHex();
}

std::string SHA1Hex(const void* data, size_t length)
{
    SHA1Digest digest;
    digest.Update(data, length);
    return digest.FinishHex();
}
