// The header of a downloadable web archive: a big-endian record naming the payload's kind
// (LZMA-compressed "DarevWeb" or stored "DarevRaw"), where the payload starts and the
// progress marks a download reports as it decodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct WebArchiveMark
{
    uint32_t first = 0;
    // Body bytes (after decompression) that must be processed before the mark is reached.
    uint32_t processedEnd = 0;
};

struct WebArchiveHeader
{
    uint32_t formatVersion = 0;
    std::string text1;
    std::string text2;
    uint32_t word = 0;
    uint32_t headerSize = 0;
    // 0 below format 2.
    uint32_t completeFileSize = 0;
    uint32_t readyMarkCount = 0;
    std::vector<WebArchiveMark> marks;
    bool valid = false;
    bool compressed = false;
};

enum WebArchiveHeaderResult : int
{
    kWebArchiveHeaderParsed = 0,
    // More bytes are needed (or the bytes so far end in the middle of a field).
    kWebArchiveHeaderIncomplete = 1,
    kWebArchiveHeaderNotAnArchive = 2,
};

int ParseWebArchiveHeader(WebArchiveHeader& header, const uint8_t* begin, const uint8_t* end);
