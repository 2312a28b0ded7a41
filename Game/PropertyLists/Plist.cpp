/*
 * Reads and writes property lists from files, streams and memory, leaving the XML and binary forms
 * themselves to PlistForms. Every read ends in the readPlist that takes bytes, which picks the
 * form from the leading mark when the type is Auto. Writers build the complete output in memory
 * before they touch the file or stream. Failures to open, read or write that are detected here are
 * thrown as PlistError. The date converter at the end shifts times by one fixed offset.
 */
#include "Game/PropertyLists/Plist.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>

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
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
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
    // Catches a failed open as well as a failed write, since the write above is skipped when the
    // file did not open.
    if (!file)
        throw PlistError("Could not write file \"" + path + "\"");
}
}

plistType Plist::getPlistType(const std::vector<uint8_t>& bytes)
{
    // The size is tested first so that memcmp stays inside the data. Anything without the mark,
    // even empty input, is treated as XML.
    return bytes.size() >= 8 && std::memcmp(bytes.data(), "bplist00", 8) == 0 ? plistType::Binary : plistType::Xml;
}

plistType Plist::getPlistType(std::istream& stream)
{
    char mark[8] = {};
    stream.read(mark, sizeof(mark));
    // A short stream yields fewer than 8 bytes, and only those are passed on. The bytes read are
    // consumed: the stream is not moved back here.
    const auto got = static_cast<size_t>(stream.gcount());
    return getPlistType(std::vector<uint8_t>(mark, mark + got));
}

PlistValue Plist::readPlist(std::istream& stream, plistType type)
{
    // With Auto the whole stream is read from its start, even if getPlistType has already consumed
    // the mark; with a given type, reading begins at the current position. The clear has to come
    // first, because seekg fails on a stream whose fail bit a short read has set.
    if (type == plistType::Auto)
    {
        stream.clear();
        stream.seekg(0);
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad())
        throw PlistError("Could not read the property list's stream");
    return readPlist(bytes, type);
}

PlistValue Plist::readPlist(const std::string& path)
{
    return readPlist(ReadFile(path));
}

PlistValue Plist::readPlist(const std::vector<uint8_t>& bytes, plistType type)
{
    if (type == plistType::Auto)
        type = getPlistType(bytes);
    return type == plistType::Binary ? PlistForms::readBinary(bytes) : PlistForms::readXml(bytes);
}

PlistValue Plist::readPlistSource(const std::string& text)
{
    // The characters are taken as raw bytes and the form is still detected, so a string holding
    // the binary form is read as such.
    return readPlist(std::vector<uint8_t>(text.begin(), text.end()));
}

std::string Plist::writeXml(const PlistValue& value)
{
    return PlistForms::writeXml(value);
}

void Plist::writeXml(const PlistValue& value, const std::string& path)
{
    // Built before the file is opened: opening truncates it, so an exception thrown during the
    // conversion leaves the old contents in place.
    const std::string text = PlistForms::writeXml(value);
    WriteFile(path, text.data(), text.size());
}

void Plist::writeXml(const PlistValue& value, std::ostream& stream)
{
    const std::string text = PlistForms::writeXml(value);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Pushes buffered output on, so that a failure there shows in the state tested next.
    stream.flush();
    if (!stream)
        throw PlistError("Could not write the property list's stream");
}

std::vector<uint8_t> Plist::writeBinary(const PlistValue& value)
{
    return PlistForms::writeBinary(value);
}

void Plist::writeBinary(const PlistValue& value, const std::string& path)
{
    // Converted before the opening truncates the file, as for the XML form.
    const std::vector<uint8_t> bytes = PlistForms::writeBinary(value);
    WriteFile(path, bytes.data(), bytes.size());
}

void Plist::writeBinary(const PlistValue& value, std::ostream& stream)
{
    const std::vector<uint8_t> bytes = PlistForms::writeBinary(value);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    stream.flush();
    if (!stream)
        throw PlistError("Could not write the property list's stream");
}

double PlistDateConverter::ConvertToAppleTimeStamp(const PlistDate& date)
{
    // Rounds down to whole seconds, also below zero: a date 1.5 seconds after the offset gives 1,
    // one 0.5 seconds before it gives -1.
    return std::floor(date.unixSeconds - static_cast<double>(timeDifference));
}

PlistDate PlistDateConverter::ConvertFromAppleTimeStamp(double seconds)
{
    // Keeps any fraction it is given, but a date that went through ConvertToAppleTimeStamp comes
    // back without its own.
    return PlistDate{static_cast<double>(timeDifference) + seconds};
}

int64_t PlistDateConverter::GetAppleTime(int64_t unixTime)
{
    // Whole-second counterpart of the conversions above; GetUnixTime reverses it exactly as long
    // as neither result overflows.
    return unixTime - timeDifference;
}

int64_t PlistDateConverter::GetUnixTime(int64_t appleTime)
{
    return appleTime + timeDifference;
}
}
