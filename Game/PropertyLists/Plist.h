// Property lists in their XML and binary ("bplist00") forms, read into and written from one small
// value type. The game reads them to list the keys of the preference file on desktop builds; the
// writers make the same two forms. Every failure throws PlistError with the format's own message.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Corvane::Speck
{
class PlistError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A moment as seconds since 1970-01-01 00:00:00 UTC (fractions kept), within the years 1 to 9999.
struct PlistDate
{
    static constexpr double kEarliest = -62135596800.0; // 0001-01-01 00:00:00
    static constexpr double kLatest = 253402300799.0;   // 9999-12-31 23:59:59
    double unixSeconds = 0.0;
    bool operator==(const PlistDate&) const = default;
    bool IsRepresentable() const { return unixSeconds >= kEarliest && unixSeconds < kLatest + 1.0; }
};

struct PlistNull
{
    bool operator==(const PlistNull&) const = default;
};

class PlistValue;
// Keys in the order they were read or added; a key occurs once.
using PlistDict = std::vector<std::pair<std::string, PlistValue>>;
using PlistArray = std::vector<PlistValue>;
using PlistData = std::vector<uint8_t>;

// One value of a list. Strings are UTF-8. XML reals are 32-bit floats, binary ones doubles; the
// 64-bit integer only comes from a caller (the XML writer takes it, the binary writer refuses it).
class PlistValue
{
public:
    using Storage = std::variant<PlistNull, PlistDict, PlistArray, std::string, int32_t, int64_t, float, double, bool,
                                 PlistDate, PlistData>;

    PlistValue() = default;
    template <class T, class = std::enable_if_t<std::is_constructible_v<Storage, T&&>>>
    PlistValue(T&& value) : m_Storage(std::forward<T>(value))
    {
    }
    PlistValue(const char* text) : m_Storage(std::string(text)) {}

    const Storage& Get() const { return m_Storage; }
    template <class T>
    bool Is() const
    {
        return std::holds_alternative<T>(m_Storage);
    }
    template <class T>
    const T& As() const
    {
        return std::get<T>(m_Storage);
    }
    bool operator==(const PlistValue& other) const { return m_Storage == other.m_Storage; }

private:
    Storage m_Storage;
};

enum class plistType
{
    Auto = 0,
    Binary = 1,
    Xml = 2,
};

namespace Plist
{
// "bplist00" in the first 8 bytes is the binary form; anything else (an empty input too) is XML.
plistType getPlistType(const std::vector<uint8_t>& bytes);
// The same for the next 8 bytes of a stream, which it reads.
plistType getPlistType(std::istream& stream);
// The file, opened for reading only, in the form its bytes show.
PlistValue readPlist(const std::string& path);
PlistValue readPlist(const std::vector<uint8_t>& bytes, plistType type = plistType::Auto);
// With Auto the form is told from the stream's first bytes and the whole stream read from its
// start; with a given form, the rest of the stream from where it stands.
PlistValue readPlist(std::istream& stream, plistType type);
// The UTF-8 bytes of the text.
PlistValue readPlistSource(const std::string& text);

// The whole document; the overloads write it to a file (created or overwritten) or a stream.
std::string writeXml(const PlistValue& value);
void writeXml(const PlistValue& value, const std::string& path);
void writeXml(const PlistValue& value, std::ostream& stream);
std::vector<uint8_t> writeBinary(const PlistValue& value);
void writeBinary(const PlistValue& value, const std::string& path);
void writeBinary(const PlistValue& value, std::ostream& stream);
}

// Binary time stamps count seconds from 2001-01-01 00:00:00.
namespace PlistDateConverter
{
constexpr int64_t timeDifference = 978307200;
// Whole seconds since 2001, rounded down.
double ConvertToAppleTimeStamp(const PlistDate& date);
PlistDate ConvertFromAppleTimeStamp(double seconds);
int64_t GetAppleTime(int64_t unixTime);
int64_t GetUnixTime(int64_t appleTime);
}
}
