#include "Tools/WebArchiveWriter/WebArchiveDescription.h"

namespace WebArchiveTools
{
namespace
{
bool HexToBytes(const std::string& hex, std::vector<uint8_t>& bytes)
{
    if (hex.size() % 2 != 0)
        return false;
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2)
    {
        uint8_t value = 0;
        for (size_t j = i; j < i + 2; ++j)
        {
            const char c = hex[j];
            value = uint8_t(value << 4);
            if (c >= '0' && c <= '9')
                value |= uint8_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= uint8_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= uint8_t(c - 'A' + 10);
            else
                return false;
        }
        bytes.push_back(value);
    }
    return true;
}
} // namespace

bool ParseArchiveDescription(const SerializedTools::Json& description, ArchiveFields& fields,
                             std::vector<ContainedFile>& files, std::string& error)
{
    if (!description.is_object() || !description.contains("files") || !description["files"].is_array())
    {
        error = "the description needs a \"files\" array";
        return false;
    }
    try
    {
        fields.compressed = description.value("compressed", true);
        fields.formatVersion = description.value("formatVersion", 3u);
        fields.text1 = description.value("text1", fields.text1);
        fields.text2 = description.value("text2", fields.text2);
        fields.word = description.value("word", 0u);
        fields.readyMarkCount = description.value("readyMarkCount", int64_t(-1));
        if (description.contains("marks"))
            for (const auto& mark : description["marks"])
                fields.marks.emplace_back(mark.at(0).get<uint32_t>(), mark.at(1).get<uint32_t>());
        for (const auto& file : description["files"])
        {
            ContainedFile contained;
            contained.name = file.at("name").get<std::string>();
            if (file.contains("hex"))
            {
                if (!HexToBytes(file["hex"].get<std::string>(), contained.bytes))
                {
                    error = "file '" + contained.name + "': bad hex";
                    return false;
                }
            }
            else if (file.contains("serialized"))
            {
                if (!SerializedTools::BuildSerializedFile(file["serialized"], contained.bytes, error))
                {
                    error = "file '" + contained.name + "': " + error;
                    return false;
                }
            }
            else
            {
                error = "file '" + contained.name + "' needs \"hex\" or \"serialized\"";
                return false;
            }
            files.push_back(std::move(contained));
        }
    }
    catch (const SerializedTools::Json::exception& exception)
    {
        error = exception.what();
        return false;
    }
    return true;
}
} // namespace WebArchiveTools
