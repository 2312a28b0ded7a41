#include "Runtime/serialize/WebArchiveHeader.h"

#include <cstring>

namespace web_archive_header
{
// Reads big-endian words and NUL-terminated strings, each read checked against the end.
class HeaderCursor
{
public:
    HeaderCursor(const uint8_t* begin, const uint8_t* end) : m_Position(begin), m_End(end) {}

    bool ReadWord(uint32_t& value)
    {
        if (m_End - m_Position < 4)
            return false;
        value = (uint32_t(m_Position[0]) << 24) | (uint32_t(m_Position[1]) << 16) | (uint32_t(m_Position[2]) << 8) |
                uint32_t(m_Position[3]);
        m_Position += 4;
        return true;
    }

    bool ReadString(std::string& value)
    {
        const void* terminator = std::memchr(m_Position, 0, static_cast<size_t>(m_End - m_Position));
        if (terminator == nullptr)
            return false;
        const auto* stop = static_cast<const uint8_t*>(terminator);
        value.assign(reinterpret_cast<const char*>(m_Position), static_cast<size_t>(stop - m_Position));
        m_Position = stop + 1;
        return true;
    }

private:
    const uint8_t* m_Position;
    const uint8_t* m_End;
};
} // namespace web_archive_header

int ParseWebArchiveHeader(WebArchiveHeader& header, const uint8_t* begin, const uint8_t* end)
{
    web_archive_header::HeaderCursor cursor(begin, end);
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
