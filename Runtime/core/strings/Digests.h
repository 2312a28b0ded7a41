// Message digests fed in pieces, over the system's crypto library: MD5 (128 bits) names cached
// program binaries and checks the hardware report, SHA-1 (160 bits) names the download cache's
// entries. They name content; neither is a protection against a deliberate collision.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct evp_md_ctx_st;
struct evp_md_st;

// One digest of the crypto library's kind; a failure of the library is fatal, as a wrong digest
// would name the wrong content.
class MessageDigest
{
public:
    MessageDigest(const MessageDigest&) = delete;
    MessageDigest& operator=(const MessageDigest&) = delete;

    void Update(const void* data, size_t length);
    // Ends the message into digest (DigestSize bytes); the object must not be fed afterwards.
    void Finish(uint8_t* digest);
    // Ends the message and answers the digest as lowercase hexadecimal, high nibble first.
    std::string FinishHex();
    size_t DigestSize() const { return m_Size; }

protected:
    explicit MessageDigest(const evp_md_st* kind);
    ~MessageDigest();

private:
    evp_md_ctx_st* m_Context;
    size_t m_Size;
};

class MD5Digest : public MessageDigest
{
public:
    static constexpr size_t kSize = 16;
    MD5Digest();
};

class SHA1Digest : public MessageDigest
{
public:
    static constexpr size_t kSize = 20;
    SHA1Digest();
};

// The whole digest of one buffer, as lowercase hexadecimal.
std::string MD5Hex(const void* data, size_t length);
std::string SHA1Hex(const void* data, size_t length);
