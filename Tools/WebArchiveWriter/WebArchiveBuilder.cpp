#include "Tools/WebArchiveWriter/WebArchiveBuilder.h"

#include <lzma.h>
#include <zlib.h>

namespace WebArchiveTools
{
namespace
{
constexpr uint32_t kLzmaDictionarySize = 0x800000;
constexpr size_t kLzmaSizeFieldOffset = 5;
constexpr size_t kLzmaHeaderBytes = 13;

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void AppendText(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

void WriteBigEndianAt(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    out[at] = uint8_t(value >> 24);
    out[at + 1] = uint8_t(value >> 16);
    out[at + 2] = uint8_t(value >> 8);
    out[at + 3] = uint8_t(value);
}
} // namespace

uint32_t AlignFileOffset(uint32_t offset)
{
    return (offset + kArchiveFileAlignment - 1) & ~(kArchiveFileAlignment - 1);
}

std::vector<uint8_t> BuildArchiveBody(const std::vector<ContainedFile>& files)
{
    size_t directorySize = 4;
    for (const ContainedFile& file : files)
        directorySize += file.name.size() + 1 + 8;
    std::vector<uint32_t> offsets;
    uint32_t offset = static_cast<uint32_t>(directorySize);
    for (const ContainedFile& file : files)
    {
        offset = AlignFileOffset(offset);
        offsets.push_back(offset);
        offset += static_cast<uint32_t>(file.bytes.size());
    }
    std::vector<uint8_t> body;
    AppendBigEndian(body, static_cast<uint32_t>(files.size()));
    for (size_t index = 0; index < files.size(); ++index)
    {
        AppendText(body, files[index].name);
        AppendBigEndian(body, offsets[index]);
        AppendBigEndian(body, static_cast<uint32_t>(files[index].bytes.size()));
    }
    for (size_t index = 0; index < files.size(); ++index)
    {
        body.resize(offsets[index], 0);
        body.insert(body.end(), files[index].bytes.begin(), files[index].bytes.end());
    }
    return body;
}

bool CompressLzma(const std::vector<uint8_t>& body, std::vector<uint8_t>& out, std::string& error)
{
    lzma_options_lzma options;
    if (lzma_lzma_preset(&options, 6))
    {
        error = "LZMA preset refused";
        return false;
    }
    options.dict_size = kLzmaDictionarySize;
    lzma_stream stream = LZMA_STREAM_INIT;
    lzma_ret result = lzma_alone_encoder(&stream, &options);
    if (result != LZMA_OK)
    {
        error = "LZMA encoder start failed (" + std::to_string(int(result)) + ")";
        return false;
    }
    out.assign(kLzmaHeaderBytes + body.size() + body.size() / 2 + 4096, 0);
    stream.next_in = body.data();
    stream.avail_in = body.size();
    stream.next_out = out.data();
    stream.avail_out = out.size();
    do
    {
        if (stream.avail_out == 0)
        {
            const size_t used = out.size();
            out.resize(used * 2);
            stream.next_out = out.data() + used;
            stream.avail_out = out.size() - used;
        }
        result = lzma_code(&stream, LZMA_FINISH);
    } while (result == LZMA_OK);
    out.resize(out.size() - stream.avail_out);
    lzma_end(&stream);
    if (result != LZMA_STREAM_END)
    {
        error = "LZMA encoding failed (" + std::to_string(int(result)) + ")";
        return false;
    }
    // The encoder leaves the size unknown (all ones); readers take the low 32 bits as the body size.
    const uint64_t size = body.size();
    for (size_t i = 0; i < 8; ++i)
        out[kLzmaSizeFieldOffset + i] = uint8_t(size >> (8 * i));
    return true;
}

std::vector<uint8_t> BuildArchiveHeader(const ArchiveFields& fields, uint32_t bodySize, uint32_t payloadSize)
{
    std::vector<std::pair<uint32_t, uint32_t>> marks = fields.marks;
    if (marks.empty())
        marks.emplace_back(1u, bodySize);
    const uint32_t readyMarkCount =
        fields.readyMarkCount < 0 ? static_cast<uint32_t>(marks.size()) : static_cast<uint32_t>(fields.readyMarkCount);

    std::vector<uint8_t> header;
    AppendText(header, fields.compressed ? "DarevWeb" : "DarevRaw");
    AppendBigEndian(header, fields.formatVersion);
    AppendText(header, fields.text1);
    AppendText(header, fields.text2);
    AppendBigEndian(header, fields.word);
    const size_t headerSizeAt = header.size();
    AppendBigEndian(header, 0);
    AppendBigEndian(header, readyMarkCount);
    AppendBigEndian(header, static_cast<uint32_t>(marks.size()));
    for (const auto& [first, processedEnd] : marks)
    {
        AppendBigEndian(header, first);
        AppendBigEndian(header, processedEnd);
    }
    size_t completeSizeAt = 0;
    if (fields.formatVersion >= 2)
    {
        completeSizeAt = header.size();
        AppendBigEndian(header, 0);
    }
    if (fields.formatVersion >= 3)
        AppendBigEndian(header, 0);
    const uint32_t headerSize = static_cast<uint32_t>(header.size());
    WriteBigEndianAt(header, headerSizeAt, headerSize);
    if (fields.formatVersion >= 2)
        WriteBigEndianAt(header, completeSizeAt, headerSize + payloadSize);
    return header;
}

bool BuildWebArchive(const ArchiveFields& fields, const std::vector<ContainedFile>& files,
                     std::vector<uint8_t>& archive, std::string& error)
{
    const std::vector<uint8_t> body = BuildArchiveBody(files);
    std::vector<uint8_t> payload;
    if (fields.compressed)
    {
        if (!CompressLzma(body, payload, error))
            return false;
    }
    else
        payload = body;
    archive = BuildArchiveHeader(fields, static_cast<uint32_t>(body.size()), static_cast<uint32_t>(payload.size()));
    archive.insert(archive.end(), payload.begin(), payload.end());
    return true;
}

uint32_t ComputeArchiveCrc(const std::vector<ContainedFile>& files)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    for (const ContainedFile& file : files)
        // A null buffer would restart the CRC: empty files add nothing.
        if (!file.bytes.empty())
            crc = crc32(crc, file.bytes.data(), static_cast<uInt>(file.bytes.size()));
    return static_cast<uint32_t>(crc);
}
} // namespace WebArchiveTools
