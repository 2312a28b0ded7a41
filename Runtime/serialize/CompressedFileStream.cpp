/*
 * Turns LZMA payload pieces into body bytes as they arrive. The first Feed parses the header and
 * starts the decoder; later ones go on from the saved decoder state, pass output to
 * WriteDecompressed and then raise the processed count, an atomic that other threads can read.
 * Once m_Error is set, Feed ignores its input. The decoder's memory comes through a pair of
 * callbacks that lend out one kept dictionary buffer under a mutex, and ReleaseDecoder gives it
 * back on finish, abort or destruction.
 */
#include "Runtime/serialize/CompressedFileStream.h"

#include <cstdlib>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/FormatString.h"

namespace compressed_file_stream
{
// Dictionaries of exactly 8 MiB (the archive writer's size) come from one buffer kept for the
// process: decoding one download after another never reallocates it. A second decoder running
// at the same time gets its own.
constexpr size_t kKeptDictionarySize = 0x800000;

struct KeptDictionary
{
    Mutex mutex;
    void* buffer = nullptr;
    bool inUse = false;
};

KeptDictionary& GetKeptDictionary()
{
    static KeptDictionary kept;
    return kept;
}

// Serves liblzma's allocations. A request of exactly the kept size borrows the shared buffer if it
// is free; other sizes, a second borrower or a failed malloc of the kept buffer end at the plain
// malloc below.
void* AllocateForDecoder(void*, size_t count, size_t size)
{
    const size_t bytes = count * size;
    if (bytes == kKeptDictionarySize)
    {
        KeptDictionary& kept = GetKeptDictionary();
        Mutex_AutoLock lock(kept.mutex);
        if (!kept.inUse)
        {
            if (kept.buffer == nullptr)
                kept.buffer = std::malloc(kKeptDictionarySize);
            if (kept.buffer != nullptr)
            {
                kept.inUse = true;
                return kept.buffer;
            }
        }
    }
    return std::malloc(bytes);
}

// The two kinds of memory are told apart by address: the kept buffer is only marked free for the
// next decoder, while other pointers came from malloc and go back to it. Passing the kept buffer
// to free would leave kept.buffer dangling.
void FreeForDecoder(void*, void* pointer)
{
    if (pointer == nullptr)
        return;
    KeptDictionary& kept = GetKeptDictionary();
    {
        Mutex_AutoLock lock(kept.mutex);
        if (pointer == kept.buffer)
        {
            kept.inUse = false;
            return;
        }
    }
    std::free(pointer);
}

const lzma_allocator kDecoderAllocator = {&AllocateForDecoder, &FreeForDecoder, nullptr};

// The header message numbers a decoder error as the archive format's own decoder does (its
// allocation answers 2 for memory and 4 for unsupported properties), not by liblzma's codes.
constexpr int kDecoderErrorMemory = 2;
constexpr int kDecoderErrorUnsupported = 4;
constexpr int kDecoderErrorFail = 11;

// Folds liblzma's results into three numbers for the header message: LZMA_OPTIONS_ERROR, for
// instance, gives 4, and a code not listed gives 11.
int DecoderHeaderErrorCode(lzma_ret result)
{
    switch (result)
    {
    case LZMA_MEM_ERROR:
    case LZMA_MEMLIMIT_ERROR:
        return kDecoderErrorMemory;
    case LZMA_OPTIONS_ERROR:
    case LZMA_FORMAT_ERROR:
    case LZMA_DATA_ERROR:
        return kDecoderErrorUnsupported;
    default:
        return kDecoderErrorFail;
    }
}

// Built with shifts, so the result does not depend on the machine's byte order: the bytes 00 00 80
// 00 give 0x800000.
uint32_t ReadLittleEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
}
} // namespace compressed_file_stream

void ReleaseLzmaDictionaryBuffer()
{
    using namespace compressed_file_stream;
    KeptDictionary& kept = GetKeptDictionary();
    Mutex_AutoLock lock(kept.mutex);
    // A decoder still works in the buffer, so it stays allocated until a later call finds it
    // unused.
    if (kept.inUse)
        return;
    std::free(kept.buffer);
    kept.buffer = nullptr;
}

bool HasLzmaDictionaryBuffer()
{
    using namespace compressed_file_stream;
    KeptDictionary& kept = GetKeptDictionary();
    Mutex_AutoLock lock(kept.mutex);
    return kept.buffer != nullptr;
}

bool IsLzmaDictionaryBufferInUse()
{
    using namespace compressed_file_stream;
    KeptDictionary& kept = GetKeptDictionary();
    Mutex_AutoLock lock(kept.mutex);
    return kept.inUse;
}

CompressedFileStream::~CompressedFileStream()
{
    ReleaseDecoder();
}

void CompressedFileStream::ReleaseDecoder()
{
    // Lets Finish, Abort and the destructor call this one after another: lzma_end runs once per
    // started decoder.
    if (!m_DecoderStarted)
        return;
    lzma_end(&m_Decoder);
    m_Decoder = LZMA_STREAM_INIT;
    m_DecoderStarted = false;
    m_Output.reset();
}

void CompressedFileStream::Finish()
{
    ReleaseDecoder();
}

void CompressedFileStream::Abort()
{
    ReleaseDecoder();
}

void CompressedFileStream::Feed(const uint8_t* data, size_t length)
{
    using namespace compressed_file_stream;
    if (!m_Error.empty())
        return;
    if (!m_DecoderStarted)
    {
        // The whole LZMA header must come with the first payload bytes.
        if (length < kLzmaHeaderSize)
        {
            m_Error = FormatString("Invalid Darev Web File (LZMA header to short, got %d, needed %d).",
                                   static_cast<int>(length), static_cast<int>(kLzmaHeaderSize));
            return;
        }
        // The second entry ends the filter chain, as liblzma requires.
        lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
        lzma_ret result = lzma_properties_decode(&filters[0], &kDecoderAllocator, data, 5);
        if (result == LZMA_OK)
        {
            m_Decoder.allocator = &kDecoderAllocator;
            result = lzma_raw_decoder(&m_Decoder, filters);
            // The options were allocated through kDecoderAllocator, so they go back through its
            // matching free. The decoder no longer needs them once lzma_raw_decoder has returned,
            // whether or not it succeeded.
            FreeForDecoder(nullptr, filters[0].options);
        }
        if (result != LZMA_OK)
        {
            m_Decoder = LZMA_STREAM_INIT;
            m_Error = FormatString(
                "Invalid Darev Web File (Couldn't Decode LZMA Header, Error %d, props: %02x%02x%02x%02x%02x)",
                DecoderHeaderErrorCode(result), data[0], data[1], data[2], data[3], data[4]);
            return;
        }
        // Only the low 32 bits of the 64-bit size count.
        m_Total = ReadLittleEndian32(data + 5);
        m_Output.reset(new uint8_t[kLzmaOutputBufferSize]);
        m_DecoderStarted = true;
        data += kLzmaHeaderSize;
        length -= kLzmaHeaderSize;
    }

    m_Decoder.next_in = data;
    m_Decoder.avail_in = length;
    while (!m_StreamEnded)
    {
        // Never decode past the body size the header gave.
        const uint64_t remaining = m_Total - GetProcessedSize();
        // With a total of 300000 and 262144 bytes done, room is 37856 rather than the full buffer.
        // At the end of the body it is 0, so nothing more can be produced.
        const size_t room = remaining < kLzmaOutputBufferSize ? static_cast<size_t>(remaining) : kLzmaOutputBufferSize;
        m_Decoder.next_out = m_Output.get();
        m_Decoder.avail_out = room;
        const lzma_ret result = lzma_code(&m_Decoder, LZMA_RUN);
        // No progress on two calls in a row is the decoder's way of saying "no more input".
        if (result != LZMA_OK && result != LZMA_STREAM_END && result != LZMA_BUF_ERROR)
        {
            m_Error = "Invalid Darev Web File (Decompression Failure).";
            return;
        }
        m_StreamEnded = result == LZMA_STREAM_END;
        const size_t produced = room - m_Decoder.avail_out;
        // Nothing came out, so the input is used up or the body is complete; the decoder keeps its
        // state for the next Feed.
        if (produced == 0)
            break;
        if (!WriteDecompressed(m_Output.get(), produced))
            return;
        // Raised only after the bytes are stored, because WriteDecompressed takes its position
        // from this count. The release order, paired with the acquire in GetProcessedSize, lets a
        // thread that sees the new count also see the stored bytes.
        m_Processed.fetch_add(produced, std::memory_order_release);
    }
}

// The entry gets the address of m_Blocks, not a copy of the bytes, so it can be used only while
// this stream lives.
void CompressedFileStreamMemory::AddFile(const std::string& name, uint64_t offset, uint64_t end)
{
    // A contained file shows only once all its bytes are in.
    if (GetProcessedSize() >= end)
        m_Files.push_back(ArchiveFileEntry{name, end, &m_Blocks, offset});
}

// Replaces the base version, so it has to release the decoder itself after the directory read and
// the CRC check.
void CompressedFileStreamMemory::Finish()
{
    ReadDirectoryFromBlocks(false);
    CheckCrc();
    ReleaseDecoder();
}

bool CompressedFileStreamMemory::WriteDecompressed(const uint8_t* data, size_t count)
{
    // The blocks are reserved with the first piece, when the header has already given the total
    // size; later pieces go straight to Write. A failure of either sets m_Error.
    if ((!m_Blocks.IsReserved() && !m_Blocks.Reserve(GetTotalSize())) ||
        !m_Blocks.Write(GetProcessedSize(), data, count))
    {
        const int blockSize = static_cast<int>(kArchiveBlockSize);
        PrintConsole("Could not allocate small decompress buffer block (size %d)\n", blockSize);
        m_Error = FormatString("Could not allocate small decompress buffer block (size %d)", blockSize);
        return false;
    }
    return true;
}
