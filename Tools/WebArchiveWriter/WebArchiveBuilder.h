// Builds web archives: the big-endian header, the archive body (directory, then the contained
// files) and, for "DarevWeb", the body LZMA-compressed behind the 13-byte LZMA header with its
// size field filled in. Used by web_archive_write and by the tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace WebArchiveTools
{
struct ContainedFile
{
    std::string name;
    std::vector<uint8_t> bytes;
};

struct ArchiveFields
{
    bool compressed = true;
    uint32_t formatVersion = 3;
    std::string text1 = "streamed";
    std::string text2 = "4.6.5f1";
    uint32_t word = 0;
    // Marks as (first, processedEnd); none gives one mark at the end of the body.
    std::vector<std::pair<uint32_t, uint32_t>> marks;
    // Taken as the mark count when negative.
    int64_t readyMarkCount = -1;
};

// Readers align a contained file's data against the whole body, so each file starts at a
// multiple of this (the serialized file's own data alignment), zero-padded: alignment inside
// the file, counted from its start as on disk, is then alignment against the body.
constexpr uint32_t kArchiveFileAlignment = 16;
uint32_t AlignFileOffset(uint32_t offset);

// fileCount, then per file its name, offset and size, then the files' bytes in order, each at
// the next multiple of kArchiveFileAlignment.
std::vector<uint8_t> BuildArchiveBody(const std::vector<ContainedFile>& files);
// The LZMA header (properties, little-endian size) and the compressed stream; 8 MiB dictionary.
bool CompressLzma(const std::vector<uint8_t>& body, std::vector<uint8_t>& out, std::string& error);
// The header for a payload of payloadSize bytes whose body is bodySize bytes long.
std::vector<uint8_t> BuildArchiveHeader(const ArchiveFields& fields, uint32_t bodySize, uint32_t payloadSize);
bool BuildWebArchive(const ArchiveFields& fields, const std::vector<ContainedFile>& files,
                     std::vector<uint8_t>& archive, std::string& error);
// The CRC the streams check: CRC-32 over the contained files' bytes in directory order.
uint32_t ComputeArchiveCrc(const std::vector<ContainedFile>& files);
} // namespace WebArchiveTools
