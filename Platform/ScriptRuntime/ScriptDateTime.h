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
    // A pattern in the invariant culture. One letter is a standard pattern: d "MM/dd/yyyy", D
    // "dddd, dd MMMM yyyy", f and F (D with "HH:mm" or "HH:mm:ss"), g and G (d with them), M/m
    // "MMMM dd", O/o the round trip, R/r RFC 1123, s sortable, t "HH:mm", T "HH:mm:ss", u universal
    // sortable, U (F in UTC), Y/y "yyyy MMMM". Longer is a custom pattern: yyyy and longer (the
    // year padded to that many digits), yy, y (the year within its century), MMMM, MMM (the
    // month's name and its first three letters), MM, M, dddd, ddd (the weekday's name and its first
    // three letters), dd, d, HH, H, hh, h (12-hour), mm, m, ss, s, f to fffffff and F to FFFFFFF
    // (the second's fraction, F without trailing zeros), tt, t (AM/PM, A/P), g (the era), z, zz,
    // zzz (the local zone's offset), K (the kind: the offset, Z or nothing); "%" before one letter
    // makes it a custom pattern alone ("%d"), text in single or double quotes and a character after
    // "\" are copied, and every other character is copied as it is. A null or empty pattern is
    // ToString(). A pattern the core library refuses (an unknown letter alone, a lone "%" or "\",
    // an open quote, eight fraction letters) raises System.FormatException.
    ScriptString* ToString(ScriptString* format) const;

    uint64_t dateData;
};
}

SCRIPT_ENUM(System::DateTimeKind, kCoreLibraryName, "System", "DateTimeKind");
