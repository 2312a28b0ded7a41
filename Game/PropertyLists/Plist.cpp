#include "Game/PropertyLists/Plist.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "Game/PropertyLists/PlistForms.h"

namespace Corvane::Speck
{
namespace
{
std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw PlistError("Could not find file \"" + path + "\"");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        throw PlistError("Could not read file \"" + path + "\"");
    return bytes;
}

void WriteFile(const std::string& path, const void* data, size_t size)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file)
        throw PlistError("Could not write file \"" + path + "\"");
}
}

PlistType Plist::GetPlistType(const std::vector<uint8_t>& bytes)
{
    return bytes.size() >= 8 && std::memcmp(bytes.data(), "bplist00", 8) == 0 ? PlistType::Binary : PlistType::Xml;
}

PlistValue Plist::ReadPlist(const std::string& path)
{
    return ReadPlist(ReadFile(path));
}

PlistValue Plist::ReadPlist(const std::vector<uint8_t>& bytes, PlistType type)
{
    if (type == PlistType::Auto)
        type = GetPlistType(bytes);
    return type == PlistType::Binary ? PlistForms::ReadBinary(bytes) : PlistForms::ReadXml(bytes);
}

PlistValue Plist::ReadPlistSource(const std::string& text)
{
    return ReadPlist(std::vector<uint8_t>(text.begin(), text.end()));
}

std::string Plist::WriteXml(const PlistValue& value)
{
    return PlistForms::WriteXml(value);
}

void Plist::WriteXml(const PlistValue& value, const std::string& path)
{
    const std::string text = PlistForms::WriteXml(value);
    WriteFile(path, text.data(), text.size());
}

std::vector<uint8_t> Plist::WriteBinary(const PlistValue& value)
{
    return PlistForms::WriteBinary(value);
}

void Plist::WriteBinary(const PlistValue& value, const std::string& path)
{
    const std::vector<uint8_t> bytes = PlistForms::WriteBinary(value);
    WriteFile(path, bytes.data(), bytes.size());
}

double PlistDateConverter::ConvertToAppleTimeStamp(const PlistDate& date)
{
    return std::floor(date.unixSeconds - static_cast<double>(kTimeDifference));
}

PlistDate PlistDateConverter::ConvertFromAppleTimeStamp(double seconds)
{
    return PlistDate{static_cast<double>(kTimeDifference) + seconds};
}

int64_t PlistDateConverter::GetAppleTime(int64_t unixTime)
{
    return unixTime - kTimeDifference;
}

int64_t PlistDateConverter::GetUnixTime(int64_t appleTime)
{
    return appleTime + kTimeDifference;
}
}
