// libFuzzer entry over the web archive reader, as a download drives it: the header
// (ParseWebArchiveHeader), then the body through the memory stream the header asks for
// (stored or LZMA), fed in pieces whose sizes come from the input, with the directory read
// from the blocks after every piece as the frame update does, then the end of the stream (the
// directory, the CRC check) and every contained file read back from the blocks.
// Input: two bytes that pick the piece sizes, four bytes of expected CRC (0: none), the archive.
// Seeds: archives written by the archive writer library, stored and compressed.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"
#include "Runtime/serialize/CompressedFileStream.h"
#include "Runtime/serialize/UncompressedFileStream.h"
#include "Runtime/serialize/WebArchiveHeader.h"
#include "Tools/WebArchiveWriter/WebArchiveBuilder.h"

namespace
{
// The next piece size: 1 byte to 256 KiB, from a small generator seeded by the input.
size_t NextWebArchivePiece(uint32_t& state)
{
    state = state * 1103515245u + 12345u;
    const uint32_t pick = state >> 16;
    switch (pick % 4)
    {
    case 0: return 1 + pick % 16;
    case 1: return 1 + pick % 4096;
    case 2: return 65536;
    default: return 1 + (pick * 7) % 262144;
    }
}

bool FeedWebArchiveBody(FileStream& stream, const uint8_t* body, size_t size, uint32_t pieceState)
{
    size_t at = 0;
    while (at < size)
    {
        const size_t piece = std::min(size - at, NextWebArchivePiece(pieceState));
        stream.Feed(body + at, piece);
        at += piece;
        if (!stream.GetError().empty())
            return false;
        if (stream.GetKind() == kCompressedMemoryStream)
            static_cast<CompressedFileStreamMemory&>(stream).ReadDirectoryFromBlocks(true);
        else
            static_cast<UncompressedFileStream&>(stream).ReadDirectoryFromBlocks(true);
    }
    return true;
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    using namespace WebArchiveTools;
    const std::vector<ContainedFile> files = {
        {"CAB-first", std::vector<uint8_t>(300, 7)},
        {"second.resource", {1, 2, 3, 4, 5}},
        {"empty", {}},
    };
    int index = 0;
    for (const bool compressed : {false, true})
        for (const uint32_t formatVersion : {1u, 2u, 3u})
        {
            ArchiveFields fields;
            fields.compressed = compressed;
            fields.formatVersion = formatVersion;
            if (formatVersion == 3)
                fields.marks = {{1, 40}, {2, 400}};
            std::vector<uint8_t> archive;
            std::string error;
            if (!BuildWebArchive(fields, files, archive, error))
            {
                seeds.Fail(error);
                continue;
            }
            // Alternately without and with the CRC the streams check.
            const uint32_t crc = index % 2 == 0 ? 0 : ComputeArchiveCrc(files);
            std::vector<uint8_t> input = {static_cast<uint8_t>(index), 0, static_cast<uint8_t>(crc >> 24),
                                          static_cast<uint8_t>(crc >> 16), static_cast<uint8_t>(crc >> 8),
                                          static_cast<uint8_t>(crc)};
            input.insert(input.end(), archive.begin(), archive.end());
            seeds.Add((compressed ? "compressed-" : "stored-") + std::to_string(formatVersion), input);
            ++index;
        }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartEngineForFuzzing();
    if (size < 6)
        return 0;
    const uint32_t pieceState = data[0] | uint32_t(data[1]) << 8;
    const uint32_t expectedCrc = uint32_t(data[2]) << 24 | uint32_t(data[3]) << 16 | uint32_t(data[4]) << 8 | data[5];
    data += 6;
    size -= 6;

    // The download parses the header from its first chunk, then hands the rest to the stream.
    WebArchiveHeader header;
    if (ParseWebArchiveHeader(header, data, data + size) != kWebArchiveHeaderParsed)
        return 0;
    if (!header.compressed && header.completeFileSize <= header.headerSize)
        return 0;
    std::unique_ptr<FileStream> stream;
    if (header.compressed)
        stream = std::make_unique<CompressedFileStreamMemory>();
    else
    {
        auto stored = std::make_unique<UncompressedFileStream>();
        stored->SetTotalSize(uint64_t(header.completeFileSize) - header.headerSize);
        stream = std::move(stored);
    }
    stream->SetExpectedCrc(expectedCrc);
    if (!FeedWebArchiveBody(*stream, data + header.headerSize, size - header.headerSize, pieceState))
    {
        stream->Abort();
        return 0;
    }
    // A body shorter or longer than announced fails the download before the stream finishes.
    if (stream->GetProcessedSize() != stream->GetTotalSize())
    {
        stream->Abort();
        return 0;
    }
    stream->Finish();
    if (!stream->GetError().empty())
        return 0;
    // What the loaded bundle reads: every contained file's bytes.
    std::vector<uint8_t> contents;
    for (const ArchiveFileEntry& entry : stream->GetFileList())
    {
        contents.resize(static_cast<size_t>(entry.end - entry.offset));
        entry.blocks->Read(entry.offset, contents.data(), contents.size());
    }
    return 0;
}
