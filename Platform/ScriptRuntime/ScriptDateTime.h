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

    uint64_t dateData;
};
}

SCRIPT_ENUM(System::DateTimeKind, kCoreLibraryName, "System", "DateTimeKind");
