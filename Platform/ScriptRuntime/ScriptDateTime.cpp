// System.DateTime over the C library's clock and calendar conversion.
#include "Platform/ScriptRuntime/ScriptDateTime.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace ScriptDateTime
{
namespace
{
// Keeps a moment as one 64-bit word, ticks in the low 62 bits and the kind above them, and derives
// each calendar and clock value from it on demand. Year, month and day come from a day count
// relative to 1970-01-01 by integer arithmetic alone; the C library supplies only the current time
// and the local zone's offset. Formatting maps a single letter to a standard pattern, then walks
// the pattern run by run and appends to one string, raising FormatException for a pattern it
// refuses. The one piece of shared state is the replaceable source that get_Now asks before the
// system clock.
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr int kKindShift = 62;
// Ticks from 0001-01-01 to the Unix epoch.
constexpr int64_t kUnixEpochTicks = 621355968000000000ll;
constexpr int64_t kTicksPerDay = 86400ll * System::DateTime::kTicksPerSecond;

// The civil date of a day count from 1970-01-01 (proleptic Gregorian).
void CivilFromDays(int64_t days, int32_t& year, int32_t& month, int32_t& day)
{
    days += 719468;
    // An era is 400 years, or 146097 days. The negative branch makes the division round down, so
    // that dayOfEra stays within 0 to 146096; day -1 belongs to era -1.
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    int64_t dayOfEra = days - era * 146097;
    // The leap days are taken out before dividing by 365. Day 1460 of an era is the 29 February
    // that closes year 3: (1460 - 1) / 365 is 3, where a plain division would give 4.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // From March on, the month lengths repeat in groups of five months with 153 days, so this
    // linear formula finds the month without a table. Index 0 is March and 11 is February.
    int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int32_t>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int32_t>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February close the March-based year but belong to the next calendar year. This
    // reads month, so it has to come after the month is set.
    year = static_cast<int32_t>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Ticks never go below 0001-01-01, and the epoch falls on a whole day.
int64_t DaysSinceUnixEpoch(int64_t ticks)
{
    // Each side is divided before the subtraction because division rounds toward zero. Tick 1
    // gives 0 - 719162, the right day; dividing the negative difference would give -719161.
    return ticks / kTicksPerDay - kUnixEpochTicks / kTicksPerDay;
}

int64_t TimeOfDayTicks(int64_t ticks)
{
    return ticks % kTicksPerDay;
}

// The day count from 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int32_t year, int32_t month, int32_t day)
{
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Null means that get_Now reads the system clock. get_UtcNow does not look at it.
System::DateTime::NowSource s_NowSource = nullptr;

// Indexed by month - 1. The three-letter forms are cut from the front of these names, so a name
// needs at least three characters.
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
// Sunday is index 0, which the weekday computation in AppendCustom relies on.
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The digit count is a minimum: 5 with two digits gives "05", while 2024 with three stays "2024".
// Values must not be negative, as the zeros would land before the sign; AppendOffset therefore
// writes its sign separately.
void AppendNumber(std::string& text, int64_t value, int digits)
{
    std::string number = std::to_string(value);
    if (static_cast<int>(number.size()) < digits)
        text.append(static_cast<size_t>(digits) - number.size(), '0');
    text += number;
}

// A pattern the core library refuses raises its error, so a script learns of it instead of
// storing a text that looks like a date.
[[noreturn]] void RaiseBadFormat()
{
    ScriptRuntime::RaiseNew("System", "FormatException", "Input string was not in a correct format.");
}

// The one-letter standard patterns of the invariant culture; null for a letter that names none.
const char* StandardPattern(char letter)
{
    switch (letter)
    {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F':
    // 'U' shares the text of 'F'; the difference is made in ToString, which converts the moment to
    // UTC first.
    case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M': return "MMMM dd";
    case 'o':
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    // The quotes keep the M of GMT from being read as a month. GMT here, like the Z of 'u', is
    // plain text: the moment is printed as it stands, without conversion.
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y':
    case 'Y': return "yyyy MMMM";
    default: return nullptr;
    }
}

// Rounds toward minus infinity for a positive divisor. Half a second before the epoch is -5000000
// ticks, which gives second -1 instead of 0.
int64_t FloorDivide(int64_t value, int64_t by)
{
    return value / by - (value % by < 0 ? 1 : 0);
}

// The local zone's offset from UTC in seconds at a moment: a UTC moment is the instant itself,
// a local or unspecified one a reading of the local clock.
int64_t LocalOffsetSeconds(const System::DateTime& moment)
{
    if (moment.get_Kind() == System::DateTimeKind::Utc)
    {
        const time_t instant =
            static_cast<time_t>(FloorDivide(moment.get_Ticks() - kUnixEpochTicks, System::DateTime::kTicksPerSecond));
        tm local{};
        // tm_gmtoff is in seconds east of UTC and includes daylight saving time in force at that
        // instant. A failed conversion counts as no offset.
        return localtime_r(&instant, &local) != nullptr ? local.tm_gmtoff : 0;
    }
    tm civil{};
    // The C library counts years from 1900 and months from 0.
    civil.tm_year = moment.get_Year() - 1900;
    civil.tm_mon = moment.get_Month() - 1;
    civil.tm_mday = moment.get_Day();
    civil.tm_hour = moment.get_Hour();
    civil.tm_min = moment.get_Minute();
    civil.tm_sec = moment.get_Second();
    // A negative value makes mktime decide by itself whether daylight saving time applies to this
    // date; 0 would claim standard time even in summer.
    civil.tm_isdst = -1;
    return mktime(&civil) != static_cast<time_t>(-1) ? civil.tm_gmtoff : 0;
}

// A zone ahead of UTC has a positive offset, so it is subtracted: 10:00 local at +02:00 is 08:00
// UTC. An unspecified moment is treated as local.
System::DateTime ToUniversal(const System::DateTime& moment)
{
    if (moment.get_Kind() == System::DateTimeKind::Utc)
        return moment;
    const int64_t ticks = moment.get_Ticks() - LocalOffsetSeconds(moment) * System::DateTime::kTicksPerSecond;
    // Close to 0001-01-01 the subtraction can go below zero. Negative ticks would lose their sign
    // bits to the mask in FromTicks and become a far later date, hence the clamp.
    return System::DateTime::FromTicks(ticks < 0 ? 0 : ticks, System::DateTimeKind::Utc);
}

// "+h", "+hh" or "+hh:mm" (three letters or more) of the local zone's offset.
void AppendOffset(std::string& text, const System::DateTime& moment, size_t letters)
{
    int64_t minutes = LocalOffsetSeconds(moment) / 60;
    text += minutes < 0 ? '-' : '+';
    // The sign is already written, so the split into hours and minutes works on the magnitude:
    // -210 minutes gives "-03:30".
    if (minutes < 0)
        minutes = -minutes;
    AppendNumber(text, minutes / 60, letters >= 2 ? 2 : 1);
    if (letters >= 3)
    {
        text += ':';
        AppendNumber(text, minutes % 60, 2);
    }
}

// Up to seven digits of the second's fraction; the F form drops trailing zeros, and with them a
// point just before it when nothing is left.
void AppendFraction(std::string& text, const System::DateTime& moment, size_t letters, bool trimmed)
{
    if (letters > 7)
        RaiseBadFormat();
    int64_t fraction = moment.get_Ticks() % System::DateTime::kTicksPerSecond;
    int digits = static_cast<int>(letters);
    // A tick is a seventh decimal digit, so cutting 7 - digits places truncates without rounding:
    // 1234567 with "fff" becomes 123.
    for (int drop = 7 - digits; drop > 0; --drop)
        fraction /= 10;
    // Each dropped zero also lowers the digit count, so the zeros that lead are still padded:
    // 0500000 with "FFF" becomes 050, then 05.
    while (trimmed && digits > 0 && fraction % 10 == 0)
    {
        fraction /= 10;
        --digits;
    }
    if (digits > 0)
        AppendNumber(text, fraction, digits);
    else if (!text.empty() && text.back() == '.')
        text.pop_back();
}

// A custom pattern in the invariant culture.
void AppendCustom(std::string& text, const System::DateTime& moment, const std::string& pattern)
{
    int32_t year, month, day;
    CivilFromDays(DaysSinceUnixEpoch(moment.get_Ticks()), year, month, day);
    const int32_t hour = moment.get_Hour();
    // 0001-01-01 was a Monday.
    const int32_t weekday = static_cast<int32_t>((moment.get_Ticks() / kTicksPerDay + 1) % 7);
    size_t at = 0;
    while (at < pattern.size())
    {
        const char letter = pattern[at];
        size_t run = 1;
        while (at + run < pattern.size() && pattern[at + run] == letter)
            ++run;
        switch (letter)
        {
        // One or two letters print the year within its century, 2005 as "5" or "05"; three or more
        // print the whole year padded to the run's length.
        case 'y':
            if (run <= 2)
                AppendNumber(text, year % 100, static_cast<int>(run));
            else
                AppendNumber(text, year, static_cast<int>(run));
            break;
        case 'M':
            if (run >= 4)
                text += kMonthNames[month - 1];
            else if (run == 3)
                text += std::string(kMonthNames[month - 1], 3);
            else
                AppendNumber(text, month, static_cast<int>(run));
            break;
        case 'd':
            if (run >= 4)
                text += kDayNames[weekday];
            else if (run == 3)
                text += std::string(kDayNames[weekday], 3);
            else
                AppendNumber(text, day, static_cast<int>(run));
            break;
        case 'H': AppendNumber(text, hour, run >= 2 ? 2 : 1); break;
        // Hours 0 and 12 both print as 12, and 13 prints as 1.
        case 'h': AppendNumber(text, hour % 12 == 0 ? 12 : hour % 12, run >= 2 ? 2 : 1); break;
        case 'm': AppendNumber(text, moment.get_Minute(), run >= 2 ? 2 : 1); break;
        case 's': AppendNumber(text, moment.get_Second(), run >= 2 ? 2 : 1); break;
        case 'f':
        case 'F': AppendFraction(text, moment, run, letter == 'F'); break;
        case 't':
            text += run >= 2 ? (hour < 12 ? "AM" : "PM") : (hour < 12 ? "A" : "P");
            break;
        case 'g': text += "A.D."; break;
        case 'z': AppendOffset(text, moment, run); break;
        case 'K':
            // The kind, once per letter: a local moment's offset, Z for UTC, nothing when unspecified.
            for (size_t i = 0; i < run; ++i)
                if (moment.get_Kind() == System::DateTimeKind::Local)
                    AppendOffset(text, moment, 3);
                else if (moment.get_Kind() == System::DateTimeKind::Utc)
                    text += 'Z';
            break;
        // Only the same quote character closes the text, so a double quote within single quotes is
        // copied.
        case '\'':
        case '"':
        {
            // Quoted text up to the closing quote, "\" copying the character after it.
            size_t next = at + 1;
            for (;;)
            {
                if (next >= pattern.size())
                    ScriptRuntime::RaiseNew("System", "FormatException",
                                            (std::string("Cannot find a matching quote character for the character '") +
                                             letter + "'.")
                                                .c_str());
                const char inside = pattern[next++];
                if (inside == letter)
                    break;
                if (inside == '\\')
                {
                    if (next >= pattern.size())
                        RaiseBadFormat();
                    text += pattern[next++];
                }
                else
                {
                    text += inside;
                }
            }
            // The position comes from the closing quote, and the continue skips the step by run.
            // For an empty pair '' the run is 2, though it was consumed as an opening and a
            // closing quote.
            at = next;
            continue;
        }
        case '%':
            // "%" makes the one letter after it a custom pattern of its own ("%d" is the day).
            if (at + 1 >= pattern.size() || pattern[at + 1] == '%')
                RaiseBadFormat();
            // The nested call sees one letter that is not "%", so it goes no deeper. A "%" before
            // a quote or a backslash is refused there, as neither can stand alone.
            AppendCustom(text, moment, std::string(1, pattern[at + 1]));
            at += 2;
            continue;
        case '\\':
            if (at + 1 >= pattern.size())
                RaiseBadFormat();
            text += pattern[at + 1];
            at += 2;
            continue;
        // Separators such as "/", ":", "-" and spaces end up here and are copied as often as they
        // occur.
        default: text.append(run, letter); break;
        }
        at += run;
    }
}
}
}

namespace System
{
using namespace ScriptDateTime;

// Ticks must be from 0 to 2^62 - 1. The mask keeps them out of the two kind bits but does not
// report a value outside that range.
DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind)
{
    DateTime result;
    result.dateData = (static_cast<uint64_t>(ticks) & kTicksMask) | (static_cast<uint64_t>(kind) << kKindShift);
    return result;
}

DateTime DateTime::FromDateAndTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                   int32_t second, DateTimeKind kind)
{
    // The parts are simply summed, so an hour of 24 lands on 00:00 of the next day. The 60ll
    // factors keep the sum in 64 bits.
    const int64_t ticks = kUnixEpochTicks + DaysFromCivil(year, month, day) * kTicksPerDay +
                          ((hour * 60ll + minute) * 60ll + second) * kTicksPerSecond;
    return FromTicks(ticks, kind);
}

void DateTime::SetNowSource(NowSource source)
{
    s_NowSource = source;
}

DateTime::NowSource DateTime::GetNowSource()
{
    return s_NowSource;
}

DateTime DateTime::get_UtcNow()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // A tick is 100 nanoseconds, hence the division of tv_nsec by 100.
    int64_t ticks = kUnixEpochTicks + static_cast<int64_t>(now.tv_sec) * kTicksPerSecond + now.tv_nsec / 100;
    return FromTicks(ticks, DateTimeKind::Utc);
}

DateTime DateTime::get_Now()
{
    if (s_NowSource != nullptr)
        return s_NowSource();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // The zone's offset is added to the ticks, so they hold the local clock reading and not the
    // instant; ToUniversal takes it off again.
    int64_t ticks = kUnixEpochTicks + (static_cast<int64_t>(now.tv_sec) + local.tm_gmtoff) * kTicksPerSecond +
                    now.tv_nsec / 100;
    return FromTicks(ticks, DateTimeKind::Local);
}

int64_t DateTime::get_Ticks() const
{
    return static_cast<int64_t>(dateData & kTicksMask);
}

DateTimeKind DateTime::get_Kind() const
{
    // dateData is unsigned, so the shift brings in zeros and leaves just the two kind bits.
    return static_cast<DateTimeKind>(dateData >> kKindShift);
}

int32_t DateTime::get_Year() const
{
    int32_t year, month, day;
    CivilFromDays(DaysSinceUnixEpoch(get_Ticks()), year, month, day);
    return year;
}

int32_t DateTime::get_Month() const
{
    int32_t year, month, day;
    CivilFromDays(DaysSinceUnixEpoch(get_Ticks()), year, month, day);
    return month;
}

int32_t DateTime::get_Day() const
{
    int32_t year, month, day;
    CivilFromDays(DaysSinceUnixEpoch(get_Ticks()), year, month, day);
    return day;
}

int32_t DateTime::get_Hour() const
{
    return static_cast<int32_t>(TimeOfDayTicks(get_Ticks()) / (3600 * kTicksPerSecond));
}

int32_t DateTime::get_Minute() const
{
    // Whole minutes of the day, reduced to the hour: 13:45 is minute 825, and 825 % 60 is 45.
    return static_cast<int32_t>(TimeOfDayTicks(get_Ticks()) / (60 * kTicksPerSecond) % 60);
}

int32_t DateTime::get_Second() const
{
    return static_cast<int32_t>(TimeOfDayTicks(get_Ticks()) / kTicksPerSecond % 60);
}

int32_t DateTime::get_Millisecond() const
{
    // A millisecond is 10000 ticks; the remainder drops the whole seconds.
    return static_cast<int32_t>(TimeOfDayTicks(get_Ticks()) / 10000 % 1000);
}

ScriptString* DateTime::ToString() const
{
    char text[32];
    std::snprintf(text, sizeof(text), "%02d/%02d/%04d %02d:%02d:%02d", get_Month(), get_Day(), get_Year(), get_Hour(),
                  get_Minute(), get_Second());
    return ScriptRuntime::StringNewUTF8(text);
}

ScriptString* DateTime::ToString(ScriptString* format) const
{
    const std::string pattern = format != nullptr ? ScriptRuntime::StringToUTF8(format) : std::string();
    if (pattern.empty())
        return ToString();
    std::string text;
    if (pattern.size() == 1)
    {
        // One letter names a standard pattern; the universal full pattern first turns the moment to UTC.
        const char* standard = StandardPattern(pattern[0]);
        // RaiseBadFormat does not return, so a null pattern never reaches the conversion to
        // std::string below.
        if (standard == nullptr)
            RaiseBadFormat();
        AppendCustom(text, pattern[0] == 'U' ? ToUniversal(*this) : *this, standard);
    }
    else
    {
        AppendCustom(text, *this, pattern);
    }
    return ScriptRuntime::StringNewUTF8(text.c_str());
}

SCRIPT_MEMBERS(DateTime)
{
    SCRIPT_FIELD(dateData).Private();
    SCRIPT_METHOD(get_Now);
    SCRIPT_METHOD(get_UtcNow);
    SCRIPT_METHOD(get_Ticks);
    SCRIPT_METHOD(get_Kind);
    SCRIPT_METHOD(get_Year);
    SCRIPT_METHOD(get_Month);
    SCRIPT_METHOD(get_Day);
    SCRIPT_METHOD(get_Hour);
    SCRIPT_METHOD(get_Minute);
    SCRIPT_METHOD(get_Second);
    SCRIPT_METHOD(get_Millisecond);
    // ToString is overloaded, so the cast picks which overload's address is meant. Both are
    // registered under the same name and differ by their parameters.
    builder.Method<static_cast<ScriptString* (DateTime::*)() const>(&DateTime::ToString)>("ToString");
    builder.Method<static_cast<ScriptString* (DateTime::*)(ScriptString*) const>(&DateTime::ToString)>("ToString");
}
}
