// DateTime.ToString with a custom pattern (invariant culture) and the clock tests set in place of
// the system's.
#include <gtest/gtest.h>

#include <string>

#include "Platform/ScriptRuntime/ScriptDateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace ScriptDateTimeFormatTests
{
namespace
{
std::string Formatted(const System::DateTime& moment, const char* pattern)
{
    ScriptString* text = moment.ToString(pattern != nullptr ? ScriptRuntime::StringNewUTF8(pattern) : nullptr);
    return ScriptRuntime::StringToUTF8(text);
}

System::DateTime Evening()
{
    return System::DateTime::FromDateAndTime(2015, 3, 7, 18, 5, 9, System::DateTimeKind::Local);
}
}

TEST(ScriptDateTimeFormatTest, CustomPatternsWriteTheirFieldsInTheInvariantCulture)
{
    const System::DateTime evening = Evening();
    const System::DateTime morning = System::DateTime::FromDateAndTime(2009, 11, 22, 0, 7, 0, System::DateTimeKind::Local);
    struct Case
    {
        const System::DateTime& moment;
        const char* pattern;
        const char* text;
    } cases[] = {
        {evening, "MM/dd/yyyy HH:mm", "03/07/2015 18:05"},
        {evening, "M/d/yy H:m:s", "3/7/15 18:5:9"},
        {evening, "hh:mm tt", "06:05 PM"},
        {morning, "h:mm t", "12:07 A"},
        {evening, "ddd dd MMM yyyyy", "Sat 07 Mar 02015"},
        {morning, "dddd, MMMM d", "Sunday, November 22"},
        {evening, "'at' HH\\h \"sharp\"", "at 18h sharp"},
        {morning, "y", "9"},
        {evening, "", "03/07/2015 18:05:09"},
        {evening, nullptr, "03/07/2015 18:05:09"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Formatted(test.moment, test.pattern), test.text) << (test.pattern ? test.pattern : "null");
}

TEST(ScriptDateTimeFormatTest, NowReadsTheSourceSetInPlaceOfTheClock)
{
    const System::DateTime::NowSource previous = System::DateTime::GetNowSource();
    System::DateTime::SetNowSource(&Evening);
    EXPECT_EQ(System::DateTime::get_Now().get_Ticks(), Evening().get_Ticks());
    System::DateTime::SetNowSource(nullptr);
    EXPECT_EQ(System::DateTime::get_Now().get_Kind(), System::DateTimeKind::Local);
    EXPECT_NE(System::DateTime::get_Now().get_Ticks(), Evening().get_Ticks());
    System::DateTime::SetNowSource(previous);
}
}
