// System.DateTime: a moment as 100-nanosecond ticks since 0001-01-01 00:00, with its kind
// (unspecified, UTC or local) in the top two bits, as the core library keeps it.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace System
{
enum class DateTimeKind : int32_t
{
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

struct DateTime
{
    SCRIPT_STRUCT(DateTime, kCoreLibraryName, "System", "DateTime")
public:
    static constexpr int64_t kTicksPerSecond = 10000000;

    // The local date and time and the UTC one, read from the system clock.
    static DateTime get_Now();
    static DateTime get_UtcNow();
    static DateTime FromTicks(int64_t ticks, DateTimeKind kind);
    // The moment of a civil date and time (proleptic Gregorian, year 1 to 9999, no checks).
    static DateTime FromDateAndTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                    int32_t second, DateTimeKind kind);

    // What get_Now reads instead of the system clock while set (tests); null is the clock.
    using NowSource = DateTime (*)();
    static void SetNowSource(NowSource source);
    static NowSource GetNowSource();

    int64_t get_Ticks() const;
    DateTimeKind get_Kind() const;
    int32_t get_Year() const;
    int32_t get_Month() const;
    int32_t get_Day() const;
    int32_t get_Hour() const;
    int32_t get_Minute() const;
    int32_t get_Second() const;
    int32_t get_Millisecond() const;
    // Invariant culture: "MM/dd/yyyy HH:mm:ss".
    ScriptString* ToString() const;
    // A custom pattern in the invariant culture: yyyy and longer (the year padded to that many
    // digits), yy, y (the year within its century), MMMM, MMM (the month's name and its first
    // three letters), MM, M, dddd, ddd (the weekday's name and its first three letters), dd, d,
    // HH, H, hh, h (12-hour), mm, m, ss, s, tt, t (AM/PM, A/P); "/" and ":" are the invariant
    // separators, text in single or double quotes and a character after "\" are copied, and every
    // other character is copied as it is. A null or empty pattern is ToString().
    ScriptString* ToString(ScriptString* format) const;

    uint64_t dateData;
};
}

SCRIPT_ENUM(System::DateTimeKind, kCoreLibraryName, "System", "DateTimeKind");
