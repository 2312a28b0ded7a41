// Composite formatting and numeric format strings. Numbers are first reduced to their
// significant decimal digits (seven for singles, fifteen for doubles, all of an integer),
// then every format rounds that digit string half away from zero, so a float prints the
// digits it can hold rather than its binary expansion.
#include "Platform/ScriptRuntime/ScriptFormatting.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace ScriptFormatting
{
namespace
{
// Turns numbers and script objects into text and parses text back into Int32 and Single. A number
// becomes a DecimalNumber, which FormatDecimal prints in a standard or custom format; D, X and R
// are handled earlier, by FormatInteger and FormatFloating. ObjectText picks the path by the
// object's type, and FormatCompositeUTF8 calls it for each placeholder. Formatting steps round the
// DecimalNumber in place, so sign and exponent have to be read after rounding. These two constants
// serve both as the digits taken from a value and as its default "G" precision.
constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;

[[noreturn]] void RaiseFormat(const char* message)
{
    ScriptRuntime::RaiseNew("System", "FormatException", message);
}

[[noreturn]] void RaiseBadSpecifier()
{
    RaiseFormat("Format specifier was invalid.");
}

// value = 0.digits * 10^pointPosition; digits has no leading or trailing zeros and is
// empty for zero.
struct DecimalNumber
{
    bool negative = false;
    std::string digits;
    int pointPosition = 0;
};

// Restores the rule that digits has no trailing zeros. pointPosition stays put, because zeros at
// the end of a fraction do not change its value.
void TrimTrailingZeros(DecimalNumber& number)
{
    while (!number.digits.empty() && number.digits.back() == '0')
        number.digits.pop_back();
}

// Lets "%e" do the first rounding and reads its digits. With 7 digits, 12.5 prints as
// 1.250000e+01, giving digits "125" and pointPosition 2, that is 0.125 * 10^2. The value must be
// finite, as the loop looks for an 'e' to stop at; FormatFloating handles the others first.
DecimalNumber DecimalFromDouble(double value, int significantDigits)
{
    DecimalNumber number;
    number.negative = std::signbit(value);
    char text[64];
    std::snprintf(text, sizeof(text), "%.*e", significantDigits - 1, std::fabs(value));
    const char* at = text;
    for (; *at != 'e'; ++at)
    {
        if (*at != '.')
            number.digits.push_back(*at);
    }
    // The printed exponent belongs to d.ddd while the struct stores 0.dddd, hence one more.
    number.pointPosition = std::atoi(at + 1) + 1;
    TrimTrailingZeros(number);
    // Zero prints as all zeros and trims to nothing; its exponent is reset so that zero has a
    // single form.
    if (number.digits.empty())
        number.pointPosition = 0;
    return number;
}

DecimalNumber DecimalFromUnsigned(uint64_t magnitude, bool negative)
{
    DecimalNumber number;
    number.negative = negative;
    if (magnitude != 0)
    {
        number.digits = std::to_string(magnitude);
        // Taken before trimming, since the full length is the magnitude: 1200 becomes digits "12"
        // with pointPosition 4.
        number.pointPosition = static_cast<int>(number.digits.size());
        TrimTrailingZeros(number);
    }
    return number;
}

// Keeps the first `keep` digits, rounding half away from zero on the next one.
void RoundDigits(DecimalNumber& number, int keep)
{
    // A negative keep means the value is under a tenth of the last place shown, so it rounds to
    // zero. For 0.001 with one decimal, pointPosition is -2 and keep is -1.
    if (keep < 0)
    {
        number.digits.clear();
        return;
    }
    if (static_cast<int>(number.digits.size()) <= keep)
        return;
    bool roundUp = number.digits[keep] >= '5';
    number.digits.resize(keep);
    if (roundUp)
    {
        // A carry turns trailing nines into zeros, which the struct does not store, so they are
        // dropped and the digit before them is raised.
        while (!number.digits.empty() && number.digits.back() == '9')
            number.digits.pop_back();
        if (number.digits.empty())
        {
            // All kept digits were nines, or none were kept, so the value moves up a power of ten.
            // 9.99 to one decimal has "999" and keep 2; it becomes "1" with pointPosition 2, which
            // prints as 10.0.
            number.digits = "1";
            ++number.pointPosition;
        }
        else
            ++number.digits.back();
    }
    // Rounding down can leave zeros at the end: "1004" cut to three digits is "100", stored as
    // "1".
    TrimTrailingZeros(number);
}

// Reads zeros on both sides of the stored digits. This lets callers index by place value: 0.05 has
// digits "5" and pointPosition -1, so its first decimal is index -1, a zero, and its second is
// index 0.
char DigitAt(const DecimalNumber& number, int index)
{
    return index >= 0 && index < static_cast<int>(number.digits.size()) ? number.digits[index] : '0';
}

std::string GroupThousands(const std::string& integerPart)
{
    std::string grouped;
    int count = static_cast<int>(integerPart.size());
    for (int i = 0; i < count; ++i)
    {
        // A comma goes in where the digits still to come are a multiple of three: 1234567 gets one
        // with six left and one with three left.
        if (i > 0 && (count - i) % 3 == 0)
            grouped.push_back(',');
        grouped.push_back(integerPart[i]);
    }
    return grouped;
}

std::string SignOf(const DecimalNumber& number)
{
    return number.negative && !number.digits.empty() ? "-" : "";
}

// Fixed point after rounding to `decimals`; minimumIntegerDigits pads the integer part.
std::string FixedDigits(DecimalNumber& number, int decimals, bool grouped, int minimumIntegerDigits = 1)
{
    // Rounding comes first because a carry can lengthen the integer part. The count kept is the
    // integer digits plus the decimals: 1.005 has digits "1005" and pointPosition 1, so two
    // decimals keep three digits and give 1.01.
    RoundDigits(number, number.pointPosition + decimals);
    std::string integerPart;
    for (int i = 0; i < number.pointPosition; ++i)
        integerPart.push_back(DigitAt(number, i));
    // Values below one have no integer digits of their own. The default minimum of 1 supplies the
    // zero in 0.5, while a custom format without '0' places passes 0 and gets ".5".
    while (static_cast<int>(integerPart.size()) < minimumIntegerDigits)
        integerPart.insert(integerPart.begin(), '0');
    if (grouped)
        integerPart = GroupThousands(integerPart);
    std::string text = integerPart;
    if (decimals > 0)
    {
        text.push_back('.');
        for (int i = 0; i < decimals; ++i)
            text.push_back(DigitAt(number, number.pointPosition + i));
    }
    return text;
}

std::string ExponentText(char letter, int exponent, int minimumDigits)
{
    std::string digits = std::to_string(std::abs(exponent));
    while (static_cast<int>(digits.size()) < minimumDigits)
        digits.insert(digits.begin(), '0');
    return std::string(1, letter) + (exponent < 0 ? "-" : "+") + digits;
}

// d.ddd with `decimals` digits after the point (all kept digits when negative).
std::string Scientific(DecimalNumber& number, int decimals, char letter, int exponentDigits)
{
    if (decimals >= 0)
        RoundDigits(number, decimals + 1);
    // Read after rounding, as a carry changes it: 9.99 with one decimal becomes digits "1",
    // pointPosition 2, exponent 1, and prints as 1.0E+001.
    int exponent = number.digits.empty() ? 0 : number.pointPosition - 1;
    int shown = decimals >= 0 ? decimals : static_cast<int>(number.digits.size()) - 1;
    std::string text(1, DigitAt(number, 0));
    if (shown > 0)
    {
        text.push_back('.');
        for (int i = 1; i <= shown; ++i)
            text.push_back(DigitAt(number, i));
    }
    return text + ExponentText(letter, exponent, exponentDigits);
}

// Chooses plain or scientific notation by the exponent after rounding. At precision 7, 0.0001 has
// exponent -4 and stays plain, 0.00001 has -5 and becomes 1E-05, and 10000000 has 7 and becomes
// 1E+07.
std::string General(DecimalNumber& number, int precision, char exponentLetter)
{
    RoundDigits(number, precision);
    if (number.digits.empty())
        return "0";
    int exponent = number.pointPosition - 1;
    if (exponent > -5 && exponent < precision)
    {
        // Shows just the stored digits that lie right of the point: 12.5 has three digits and
        // pointPosition 2, so one decimal. 1200 has two digits and pointPosition 4, which the
        // maximum turns into none.
        int decimals = std::max(0, static_cast<int>(number.digits.size()) - number.pointPosition);
        return SignOf(number) + FixedDigits(number, decimals, false);
    }
    return SignOf(number) + Scientific(number, -1, exponentLetter, 2);
}

struct StandardFormat
{
    char letter = 'G';
    // -1 means no precision was written, which differs from an explicit 0: "F" prints two decimals
    // and "F0" none.
    int precision = -1;
};

// A letter and at most two digits form a standard format; anything else is custom.
bool ParseStandard(std::string_view format, StandardFormat& out)
{
    // An empty format counts as standard and leaves the defaults in out, which is plain "G".
    if (format.empty())
        return true;
    char first = format[0];
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')) || format.size() > 3)
        return false;
    int precision = -1;
    for (std::size_t i = 1; i < format.size(); ++i)
    {
        if (format[i] < '0' || format[i] > '9')
            return false;
        // The first digit replaces the -1 marker and the second shifts it: "F10" goes from -1 to 1
        // to 10.
        precision = (precision < 0 ? 0 : precision * 10) + (format[i] - '0');
    }
    out.letter = first;
    out.precision = precision;
    return true;
}

// Custom formats: '0' and '#' digit places, the first '.' for decimals, ',' between integer
// places for groups, '%' to scale by 100, quoted or escaped literals; only the first
// section (before ';') is used.
std::string CustomFormat(DecimalNumber number, std::string_view format)
{
    std::string prefix, suffix;
    int integerZeros = 0;
    int decimalPlaces = 0;
    int decimalZeros = 0;
    bool seenPlaceholder = false;
    bool inDecimals = false;
    bool grouped = false;
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        char c = format[i];
        if (c == ';')
            break;
        std::string literal;
        if (c == '0' || c == '#')
        {
            seenPlaceholder = true;
            if (inDecimals)
            {
                ++decimalPlaces;
                // Holds the position of the last '0' place, so '#' places before it are required
                // too: "0.#0" demands two decimals.
                if (c == '0')
                    decimalZeros = decimalPlaces;
            }
            else if (c == '0')
                ++integerZeros;
            continue;
        }
        if (c == '.' && !inDecimals)
        {
            inDecimals = true;
            seenPlaceholder = true;
            continue;
        }
        if (c == ',' && seenPlaceholder && !inDecimals)
        {
            grouped = true;
            continue;
        }
        if (c == '%')
        {
            // Moving the point two places multiplies by 100: 0.25 with "0%" gives 25%. Zero keeps
            // pointPosition 0, the form the other helpers expect.
            number.pointPosition += number.digits.empty() ? 0 : 2;
            literal = "%";
        }
        else if (c == '\'' || c == '"')
        {
            // Quoted text is consumed whole, so a ';' or '0' inside it has no special meaning. A
            // quote without a partner runs to the end of the format.
            std::size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos)
                end = format.size();
            literal = std::string(format.substr(i + 1, end - i - 1));
            // Leaves i on the closing quote, and the loop's increment steps past it.
            i = end;
        }
        else if (c == '\\' && i + 1 < format.size())
            literal = std::string(1, format[++i]);
        else
            literal = std::string(1, c);
        (seenPlaceholder ? suffix : prefix) += literal;
    }
    if (!seenPlaceholder)
        return SignOf(number) + prefix;
    std::string digits = FixedDigits(number, decimalPlaces, grouped, integerZeros);
    // Optional decimal places drop their trailing zeros; an integer part of only '#' places
    // drops a lone zero.
    if (decimalPlaces > 0)
    {
        std::size_t point = digits.find('.');
        // Index just past the required decimals; zeros from there on may go. If none are required,
        // the bare point left behind is dropped as well.
        std::size_t keep = point + 1 + decimalZeros;
        while (digits.size() > keep && digits.back() == '0')
            digits.pop_back();
        if (digits.back() == '.')
            digits.pop_back();
    }
    if (integerZeros == 0 && digits.size() >= 1 && digits[0] == '0' && (digits.size() == 1 || digits[1] == '.'))
        digits.erase(0, 1);
    return SignOf(number) + prefix + digits + suffix;
}

// The formats common to every number, on its decimal digits; defaultPrecision is the
// "G" precision (0 for integers: all digits).
std::string FormatDecimal(DecimalNumber number, std::string_view format, int defaultPrecision)
{
    StandardFormat standard;
    if (!ParseStandard(format, standard))
        return CustomFormat(number, format);
    int precision = standard.precision;
    switch (standard.letter)
    {
    case 'F':
    case 'f':
        // Digits are made before the sign is asked for, because FixedDigits rounds number in place
        // and may turn it into zero. N, P and E follow the same order.
        return [&] {
            std::string digits = FixedDigits(number, precision < 0 ? 2 : precision, false);
            return SignOf(number) + digits;
        }();
    case 'N':
    case 'n':
        return [&] {
            std::string digits = FixedDigits(number, precision < 0 ? 2 : precision, true);
            return SignOf(number) + digits;
        }();
    case 'P':
    case 'p':
        return [&] {
            // Scaled before rounding, so the precision applies to the percentage: 0.1234 with "P1"
            // gives 12.3 %.
            if (!number.digits.empty())
                number.pointPosition += 2;
            std::string digits = FixedDigits(number, precision < 0 ? 2 : precision, true);
            return SignOf(number) + digits + " %";
        }();
    case 'E':
    case 'e':
        return [&] {
            std::string digits = Scientific(number, precision < 0 ? 6 : precision, standard.letter, 3);
            return SignOf(number) + digits;
        }();
    case 'G':
    case 'g':
    {
        int digitsWanted = precision > 0 ? precision : defaultPrecision;
        // Integers pass 0 as the default. Using the full digit count keeps the exponent below the
        // precision, so 1200 prints as 1200 and not 1.2E+03. Zero has pointPosition 0 and needs
        // the minimum of 1.
        if (digitsWanted == 0)
            digitsWanted = std::max(1, number.pointPosition);
        return General(number, digitsWanted, standard.letter == 'g' ? 'e' : 'E');
    }
    default:
        RaiseBadSpecifier();
    }
}

std::string NonFinite(double value)
{
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// "R": the fewest digits that read back as the same value, printed as "G" would.
template <class T>
std::string RoundTrip(T value, int firstPrecision, int lastPrecision, const char* readFormat)
{
    // Prints with growing precision until the text reads back as the same T. The single nearest
    // 1/3 fails at seven digits and succeeds at eight, giving 0.33333334. The last precision is
    // accepted without a match, which bounds the loop; NaN, which equals nothing, is handled
    // before this call.
    for (int precision = firstPrecision;; ++precision)
    {
        char text[64];
        std::snprintf(text, sizeof(text), readFormat, precision - 1, static_cast<double>(value));
        T back = static_cast<T>(std::strtod(text, nullptr));
        if (back == value || precision == lastPrecision)
        {
            DecimalNumber number = DecimalFromDouble(static_cast<double>(value), precision);
            return General(number, precision, 'E');
        }
    }
}

std::string FormatFloating(double value, std::string_view format, int significantDigits, bool single)
{
    // Infinities and NaN have no decimal digits, so they leave here whatever the format says.
    if (!std::isfinite(value))
        return NonFinite(value);
    StandardFormat standard;
    if (ParseStandard(format, standard) && (standard.letter == 'R' || standard.letter == 'r'))
        return single ? RoundTrip(static_cast<float>(value), 7, 9, "%.*e") : RoundTrip(value, 15, 17, "%.*e");
    if (ParseStandard(format, standard) && !format.empty())
    {
        char letter = standard.letter;
        if (letter == 'D' || letter == 'd' || letter == 'X' || letter == 'x')
            RaiseBadSpecifier();
    }
    // The same count limits the digits extracted and serves as the "G" precision, so a plain
    // single shows at most seven digits.
    return FormatDecimal(DecimalFromDouble(value, significantDigits), format, significantDigits);
}

// Takes the value twice: magnitude and sign for decimal output, bitPattern for hexadecimal. The
// caller supplies the pattern at the type's own width, so an Int8 of -1 prints as FF under "X".
std::string FormatInteger(uint64_t magnitude, bool negative, uint64_t bitPattern, std::string_view format)
{
    StandardFormat standard;
    if (ParseStandard(format, standard) && !format.empty())
    {
        char letter = standard.letter;
        if (letter == 'D' || letter == 'd')
        {
            std::string digits = std::to_string(magnitude);
            // The precision counts digits without the sign: -5 with "D3" gives -005. With no
            // precision, the -1 adds no padding.
            while (static_cast<int>(digits.size()) < standard.precision)
                digits.insert(digits.begin(), '0');
            return (negative ? "-" : "") + digits;
        }
        if (letter == 'X' || letter == 'x')
        {
            char text[32];
            std::snprintf(text, sizeof(text), letter == 'X' ? "%llX" : "%llx",
                          static_cast<unsigned long long>(bitPattern));
            std::string digits = text;
            while (static_cast<int>(digits.size()) < standard.precision)
                digits.insert(digits.begin(), '0');
            return digits;
        }
        if (letter == 'R' || letter == 'r')
            RaiseBadSpecifier();
    }
    return FormatDecimal(DecimalFromUnsigned(magnitude, negative), format, 0);
}

// A positive width aligns right and a negative one left: "42" gets three spaces in front for 5 and
// three behind for -5. Longer text is returned whole, not cut.
std::string Pad(std::string text, int width)
{
    // Width counts characters; the texts padded here are mostly ASCII numbers.
    int length = static_cast<int>(text.size());
    int wanted = std::abs(width);
    if (length >= wanted)
        return text;
    std::string padding(static_cast<std::size_t>(wanted - length), ' ');
    return width < 0 ? text + padding : padding + text;
}

std::string CharToUTF8(char16_t unit)
{
    ScriptString* string = ScriptRuntime::StringNewUTF16(&unit, 1);
    return ScriptRuntime::StringToUTF8(string);
}

// Searches from the class up through its parents, so the most derived parameterless instance
// ToString is found first. Static methods and overloads with parameters are passed over.
ScriptMethod* DeclaredToString(ScriptClass* klass)
{
    for (ScriptClass* at = klass; at != nullptr; at = ScriptRuntime::ClassGetParent(at))
    {
        int count = ScriptRuntime::ClassGetMethodCount(at);
        for (int i = 0; i < count; ++i)
        {
            ScriptMethod* method = ScriptRuntime::ClassGetMethod(at, i);
            if (std::string_view(ScriptRuntime::MethodGetName(method)) == "ToString" &&
                ScriptRuntime::MethodGetParamCount(method) == 0 &&
                (ScriptRuntime::MethodGetFlags(method) & kScriptMethodStatic) == 0)
                return method;
        }
    }
    return nullptr;
}

// Null gives empty text. Numbers use the format; booleans, characters, strings and objects with
// their own ToString ignore it. An object of another kind falls back to its class's full name.
std::string ObjectText(ScriptObject* object, std::string_view format)
{
    if (object == nullptr)
        return "";
    ScriptClass* klass = ScriptRuntime::ObjectGetClass(object);
    // An enum is handled as its element class; no member name is looked up here.
    if (ScriptRuntime::ClassIsEnum(klass))
        klass = ScriptRuntime::ClassGetElementClass(klass);
    const void* value = ScriptRuntime::ClassIsValueType(klass) ? ScriptRuntime::ObjectUnbox(object) : nullptr;
    auto signedValue = [&](int64_t v, uint64_t pattern) {
        // Negating in unsigned arithmetic also works for the lowest Int64, whose magnitude does
        // not fit in int64_t and whose signed negation would overflow.
        return FormatInteger(v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v), v < 0, pattern, format);
    };
    switch (ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetType(klass)))
    {
    case kScriptTypeBoolean:
        return *static_cast<const bool*>(value) ? "True" : "False";
    case kScriptTypeChar:
        return CharToUTF8(*static_cast<const char16_t*>(value));
    case kScriptTypeInt8:
        return signedValue(*static_cast<const int8_t*>(value), *static_cast<const uint8_t*>(value));
    case kScriptTypeInt16:
        return signedValue(*static_cast<const int16_t*>(value), *static_cast<const uint16_t*>(value));
    case kScriptTypeInt32:
        return signedValue(*static_cast<const int32_t*>(value), *static_cast<const uint32_t*>(value));
    case kScriptTypeInt64:
    case kScriptTypeIntPtr:
        return signedValue(*static_cast<const int64_t*>(value), *static_cast<const uint64_t*>(value));
    case kScriptTypeUInt8:
        return FormatInteger(*static_cast<const uint8_t*>(value), false, *static_cast<const uint8_t*>(value), format);
    case kScriptTypeUInt16:
        return FormatInteger(*static_cast<const uint16_t*>(value), false, *static_cast<const uint16_t*>(value), format);
    case kScriptTypeUInt32:
        return FormatInteger(*static_cast<const uint32_t*>(value), false, *static_cast<const uint32_t*>(value), format);
    case kScriptTypeUInt64:
        return FormatInteger(*static_cast<const uint64_t*>(value), false, *static_cast<const uint64_t*>(value), format);
    case kScriptTypeSingle:
        return ScriptRuntime::FormatFloat(*static_cast<const float*>(value), format);
    case kScriptTypeDouble:
        return ScriptRuntime::FormatDouble(*static_cast<const double*>(value), format);
    case kScriptTypeString:
        return ScriptRuntime::StringToUTF8(static_cast<const ScriptString*>(object));
    default:
        break;
    }
    if (ScriptMethod* toString = DeclaredToString(klass))
    {
        ScriptObject* exception = nullptr;
        ScriptObject* text = ScriptRuntime::Invoke(toString, object, nullptr, &exception);
        // Invoke hands the script exception back through the pointer, so it is raised again here
        // to reach the caller of the formatter.
        if (exception != nullptr)
            ScriptRuntime::Raise(exception);
        return text != nullptr ? ScriptRuntime::StringToUTF8(static_cast<ScriptString*>(text)) : "";
    }
    return ScriptRuntime::ClassGetFullName(klass);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
}
}

namespace System
{
SCRIPT_MEMBERS(FormatException) {}
}

namespace ScriptRuntime
{
using namespace ScriptFormatting;

std::string FormatFloat(float value, std::string_view format)
{
    return FormatFloating(value, format, kSingleDigits, true);
}

std::string FormatDouble(double value, std::string_view format)
{
    return FormatFloating(value, format, kDoubleDigits, false);
}

std::string FormatInt64(int64_t value, std::string_view format)
{
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return FormatInteger(magnitude, value < 0, static_cast<uint64_t>(value), format);
}

std::string FormatUInt64(uint64_t value, std::string_view format)
{
    return FormatInteger(value, false, value, format);
}

std::string ObjectToStringUTF8(ScriptObject* object, std::string_view format)
{
    return ObjectText(object, format);
}

// Copies literal text and replaces each {index,width:format} item. "{0,-8:F1}" with 2.25 reads
// index 0, width -8 and format "F1", makes "2.3" and adds five spaces after it. A doubled brace
// stands for one brace, and a lone '}' is a format error.
std::string FormatCompositeUTF8(std::string_view format, ScriptObject* const* args, int32_t count)
{
    constexpr const char* kBadFormat = "Input string was not in a correct format.";
    std::string out;
    std::size_t at = 0;
    std::size_t size = format.size();
    while (at < size)
    {
        char c = format[at];
        if (c == '}')
        {
            if (at + 1 < size && format[at + 1] == '}')
            {
                out.push_back('}');
                at += 2;
                continue;
            }
            RaiseFormat(kBadFormat);
        }
        if (c != '{')
        {
            out.push_back(c);
            ++at;
            continue;
        }
        if (at + 1 < size && format[at + 1] == '{')
        {
            out.push_back('{');
            at += 2;
            continue;
        }
        ++at;
        if (at >= size || !IsDigit(format[at]))
            RaiseFormat(kBadFormat);
        int64_t index = 0;
        while (at < size && IsDigit(format[at]))
        {
            index = index * 10 + (format[at++] - '0');
            // Checked at each digit, so a long run of digits is rejected before index can
            // overflow. The width below has the same limit, which also bounds the padding.
            if (index >= 1000000)
                RaiseFormat(kBadFormat);
        }
        while (at < size && format[at] == ' ')
            ++at;
        int width = 0;
        if (at < size && format[at] == ',')
        {
            ++at;
            while (at < size && format[at] == ' ')
                ++at;
            bool leftAligned = at < size && format[at] == '-';
            if (leftAligned)
                ++at;
            if (at >= size || !IsDigit(format[at]))
                RaiseFormat(kBadFormat);
            while (at < size && IsDigit(format[at]))
            {
                width = width * 10 + (format[at++] - '0');
                if (width >= 1000000)
                    RaiseFormat(kBadFormat);
            }
            if (leftAligned)
                width = -width;
            while (at < size && format[at] == ' ')
                ++at;
        }
        std::string itemFormat;
        if (at < size && format[at] == ':')
        {
            ++at;
            while (at < size && format[at] != '}')
            {
                // A '{' cannot appear inside an item's format, and the first '}' ends the item.
                if (format[at] == '{')
                    RaiseFormat(kBadFormat);
                itemFormat.push_back(format[at++]);
            }
        }
        if (at >= size || format[at] != '}')
            RaiseFormat(kBadFormat);
        ++at;
        // Checked once the whole item has been read, so a malformed item reports the bad format
        // even when its index is also out of range.
        if (index >= count)
            RaiseFormat("Index (zero based) must be greater than or equal to zero and less than the size of the "
                        "argument list.");
        out += Pad(ObjectText(args[index], itemFormat), width);
    }
    return out;
}

int32_t ParseInt32(std::string_view text)
{
    constexpr const char* kBadFormat = "Input string was not in a correct format.";
    auto isWhite = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isWhite(text[begin]))
        ++begin;
    while (end > begin && isWhite(text[end - 1]))
        --end;
    bool negative = false;
    if (begin < end && (text[begin] == '-' || text[begin] == '+'))
        negative = text[begin++] == '-';
    // Catches empty text, blank text and a sign with nothing after it.
    if (begin == end)
        RaiseFormat(kBadFormat);
    // Digits are all checked before the range, as the core library reports a bad text first.
    int64_t magnitude = 0;
    bool overflow = false;
    for (std::size_t at = begin; at < end; ++at)
    {
        if (!IsDigit(text[at]))
            RaiseFormat(kBadFormat);
        // Accumulation stops once the limit is passed, while the loop goes on checking characters.
        // The product therefore stays far inside int64_t however long the text is, and
        // "99999999999x" is reported as a bad format, not an overflow.
        if (!overflow)
            magnitude = magnitude * 10 + (text[at] - '0');
        overflow = overflow || magnitude > 2147483648LL;
    }
    // The negative range reaches one further, so -2147483648 is accepted and 2147483648 is not.
    // Negation happens in 64 bits, where both fit.
    if (overflow || magnitude > (negative ? 2147483648LL : 2147483647LL))
        RaiseNew("System", "OverflowException", "Value was either too large or too small for an Int32.");
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

int32_t ParseInt32(const ScriptString* text)
{
    if (text == nullptr)
        RaiseNew("System", "ArgumentNullException", "Argument cannot be null.\nParameter name: s");
    return ParseInt32(StringToUTF8(text));
}

float ParseSingle(std::string_view text)
{
    constexpr const char* kBadFormat = "Input string was not in a correct format.";
    auto isWhite = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isWhite(text[begin]))
        ++begin;
    while (end > begin && isWhite(text[end - 1]))
        --end;
    const std::string_view trimmed = text.substr(begin, end - begin);
    // These words are matched exactly, including case, after trimming. Other spellings fail the
    // digit check below.
    if (trimmed == "NaN")
        return std::numeric_limits<float>::quiet_NaN();
    if (trimmed == "Infinity" || trimmed == "+Infinity")
        return std::numeric_limits<float>::infinity();
    if (trimmed == "-Infinity")
        return -std::numeric_limits<float>::infinity();
    // The whole text must be sign, digits, a point and an exponent, with at least one digit.
    std::size_t at = 0;
    if (at < trimmed.size() && (trimmed[at] == '-' || trimmed[at] == '+'))
        ++at;
    // Tracks whether a digit has been seen on either side of the point, so "5." and ".5" pass
    // while "." alone does not.
    bool digits = false;
    while (at < trimmed.size() && IsDigit(trimmed[at]))
        ++at, digits = true;
    if (at < trimmed.size() && trimmed[at] == '.')
        for (++at; at < trimmed.size() && IsDigit(trimmed[at]); ++at)
            digits = true;
    if (digits && at < trimmed.size() && (trimmed[at] == 'e' || trimmed[at] == 'E'))
    {
        ++at;
        if (at < trimmed.size() && (trimmed[at] == '-' || trimmed[at] == '+'))
            ++at;
        bool exponentDigits = false;
        while (at < trimmed.size() && IsDigit(trimmed[at]))
            ++at, exponentDigits = true;
        // Once an exponent letter is read, its own digits decide the result: "1e" and "1e+" are
        // rejected although the mantissa was valid.
        digits = exponentDigits;
    }
    // The grammar is checked by hand because strtod alone would stop quietly at trailing text and
    // accept forms such as hexadecimal or "inf".
    if (!digits || at != trimmed.size())
        RaiseFormat(kBadFormat);
    // strtod needs a terminated string, which a string_view does not promise, hence the copy.
    return static_cast<float>(std::strtod(std::string(trimmed).c_str(), nullptr));
}

float ParseSingle(const ScriptString* text)
{
    if (text == nullptr)
        RaiseNew("System", "ArgumentNullException", "Argument cannot be null.\nParameter name: s");
    return ParseSingle(StringToUTF8(text));
}

ScriptString* FormatComposite(const ScriptString* format, const ScriptArrayOf<ScriptObject*>* args)
{
    if (format == nullptr)
        RaiseNew("System", "ArgumentNullException", "Argument cannot be null.\nParameter name: format");
    if (args == nullptr)
        RaiseNew("System", "ArgumentNullException", "Argument cannot be null.\nParameter name: args");
    std::string text = FormatCompositeUTF8(StringToUTF8(format), args->begin(), args->GetLength());
    // The length is passed explicitly, so a zero character inside the result does not end the
    // string early.
    return StringNewUTF8WithLength(text.data(), text.size());
}
}
