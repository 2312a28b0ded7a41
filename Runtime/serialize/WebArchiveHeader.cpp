#include "Runtime/serialize/WebArchiveHeader.h"

#include <algorithm>
#include <cstring>

#include "Runtime/serialize/BigEndianCursor.h"

int ParseWebArchiveHeader(WebArchiveHeader& header, const uint8_t* begin, const uint8_t* end)
{
    // Both signatures are eight characters and their terminator: bytes that cannot begin either
    // are no archive at once, so a plain download is never searched for a terminator as it grows.
    const size_t signatureBytes = std::min<size_t>(static_cast<size_t>(end - begin), 9);
    if (signatureBytes != 0 && std::memcmp(begin, "DarevWeb", signatureBytes) != 0 &&
        std::memcmp(begin, "DarevRaw", signatureBytes) != 0)
        return kWebArchiveHeaderNotAnArchive;
    BigEndianCursor cursor(begin, end);
    std::string signature;
    if (!cursor.ReadString(signature))
        return kWebArchiveHeaderIncomplete;
    if (signature != "DarevWeb" && signature != "DarevRaw")
        return kWebArchiveHeaderNotAnArchive;
    header.compressed = signature == "DarevWeb";

    if (!cursor.ReadWord(header.formatVersion) || !cursor.ReadString(header.text1) ||
        !cursor.ReadString(header.text2) || !cursor.ReadWord(header.word) || !cursor.ReadWord(header.headerSize))
        return kWebArchiveHeaderIncomplete;
    if (header.headerSize > static_cast<size_t>(end - begin))
        return kWebArchiveHeaderIncomplete;

    uint32_t markCount = 0;
    if (!cursor.ReadWord(header.readyMarkCount) || !cursor.ReadWord(markCount))
        return kWebArchiveHeaderIncomplete;
    if (header.readyMarkCount > markCount)
        return kWebArchiveHeaderNotAnArchive;
    // Every mark takes 8 bytes, so the count is checked against the bytes there before sizing.
    if (markCount > static_cast<size_t>(end - begin) / 8)
        return kWebArchiveHeaderIncomplete;
    header.marks.resize(markCount);
    for (WebArchiveMark& mark : header.marks)
        if (!cursor.ReadWord(mark.first) || !cursor.ReadWord(mark.processedEnd))
            return kWebArchiveHeaderIncomplete;

    header.completeFileSize = 0;
    if (header.formatVersion >= 2)
    {
        if (!cursor.ReadWord(header.completeFileSize))
            return kWebArchiveHeaderIncomplete;
        uint32_t skipped = 0;
        if (header.formatVersion >= 3 && !cursor.ReadWord(skipped))
            return kWebArchiveHeaderIncomplete;
    }
    header.valid = true;
    return kWebArchiveHeaderParsed;
}
