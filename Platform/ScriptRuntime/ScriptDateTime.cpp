// System.DateTime over the C library's clock and calendar conversion.
#include "Platform/ScriptRuntime/ScriptDateTime.h"

#include <cstdio>
#include <ctime>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace ScriptDateTime
{
namespace
{
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr int kKindShift = 62;
// Ticks from 0001-01-01 to the Unix epoch.
constexpr int64_t kUnixEpochTicks = 621355968000000000ll;
constexpr int64_t kTicksPerDay = 86400ll * System::DateTime::kTicksPerSecond;

// The civil date of a day count from 1970-01-01 (proleptic Gregorian).
void CivilFromDays(int64_t days, int32_t& year, int32_t& month, int32_t& day)
{
    days += 719468;
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    int64_t dayOfEra = days - era * 146097;
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int32_t>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int32_t>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int32_t>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Ticks never go below 0001-01-01, and the epoch falls on a whole day.
int64_t DaysSinceUnixEpoch(int64_t ticks)
{
    return ticks / kTicksPerDay - kUnixEpochTicks / kTicksPerDay;
}

int64_t TimeOfDayTicks(int64_t ticks)
{
    return ticks % kTicksPerDay;
}
}
}

namespace System
{
using namespace ScriptDateTime;

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind)
{
    DateTime result;
    result.dateData = (static_cast<uint64_t>(ticks) & kTicksMask) | (static_cast<uint64_t>(kind) << kKindShift);
    return result;
}

DateTime DateTime::get_UtcNow()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    int64_t ticks = kUnixEpochTicks + static_cast<int64_t>(now.tv_sec) * kTicksPerSecond + now.tv_nsec / 100;
    return FromTicks(ticks, DateTimeKind::Utc);
}

DateTime DateTime::get_Now()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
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
    return static_cast<int32_t>(TimeOfDayTicks(get_Ticks()) / (60 * kTicksPerSecond) % 60);
}

int32_t DateTime::get_Second() const
{
    return static_cast<int32_t>(TimeOfDayTicks(get_Ticks()) / kTicksPerSecond % 60);
}

int32_t DateTime::get_Millisecond() const
{
    return static_cast<int32_t>(TimeOfDayTicks(get_Ticks()) / 10000 % 1000);
}

ScriptString* DateTime::ToString() const
{
    char text[32];
    std::snprintf(text, sizeof(text), "%02d/%02d/%04d %02d:%02d:%02d", get_Month(), get_Day(), get_Year(), get_Hour(),
                  get_Minute(), get_Second());
    return ScriptRuntime::StringNewUTF8(text);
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
    SCRIPT_METHOD(ToString);
}
}
