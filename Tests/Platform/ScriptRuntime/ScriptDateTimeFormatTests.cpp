// DateTime.ToString with a custom pattern (invariant culture) and the clock tests set in place of
// the system's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "Platform/ScriptRuntime/ScriptDateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace ScriptDateTimeFormatTests
{
namespace
{
// Formats fixed moments through DateTime.ToString and compares the UTF-8 text with literal
// expectations, then checks that the clock behind get_Now can be replaced. This helper turns a C
// string into a script string, passes null on as a null pattern, and converts the result back.
// Evening supplies the shared moment: it feeds the pattern tables and also serves as the
// replacement clock. The offset test changes the process's TZ variable and the clock test changes
// the static now source, so both save the earlier value first and put it back at the end.
std::string Formatted(const System::DateTime& moment, const char* pattern)
{
    ScriptString* text = moment.ToString(pattern != nullptr ? ScriptRuntime::StringNewUTF8(pattern) : nullptr);
    return ScriptRuntime::StringToUTF8(text);
}

// Takes no arguments and returns a DateTime by value, which lets the clock test install this same
// function as the now source.
System::DateTime Evening()
{
    return System::DateTime::FromDateAndTime(2015, 3, 7, 18, 5, 9, System::DateTimeKind::Local);
}
}

TEST(ScriptDateTimeFormatTest, CustomPatternsWriteTheirFieldsInTheInvariantCulture)
{
    const System::DateTime evening = Evening();
    // Hour 0 and a year ending in 09 exercise the edges: "h" writes midnight as 12, and "%y" drops
    // the leading zero and gives 9.
    const System::DateTime morning = System::DateTime::FromDateAndTime(2009, 11, 22, 0, 7, 0, System::DateTimeKind::Local);
    struct Case
    {
        // A reference, so the moments must outlive the table; both are locals of the same test.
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
        {morning, "%y", "9"},
        {evening, "%d", "7"},
        {evening, "%M/%d", "3/7"},
        {evening, "HH:mm:ss.fff|FFF|fffffff", "18:05:09.000||0000000"},
        {evening, "ss.F", "09"},
        {evening, "g yyyy", "A.D. 2015"},
        {evening, "'it''s' 'a\\'b' \\\\", "its a'b \\"},
        {evening, "", "03/07/2015 18:05:09"},
        {evening, nullptr, "03/07/2015 18:05:09"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Formatted(test.moment, test.pattern), test.text) << (test.pattern ? test.pattern : "null");
}

TEST(ScriptDateTimeFormatTest, OneLetterNamesTheInvariantStandardPattern)
{
    // 2015-03-07 18:05:09.1234567, a Saturday.
    const System::DateTime utc = System::DateTime::FromTicks(Evening().get_Ticks() + 1234567, System::DateTimeKind::Utc);
    // Same ticks as utc under another kind, so a difference in the output can come from the kind
    // alone.
    const System::DateTime plain = System::DateTime::FromTicks(utc.get_Ticks(), System::DateTimeKind::Unspecified);
    struct Case
    {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"d", "03/07/2015"},
        {"D", "Saturday, 07 March 2015"},
        {"f", "Saturday, 07 March 2015 18:05"},
        {"F", "Saturday, 07 March 2015 18:05:09"},
        {"U", "Saturday, 07 March 2015 18:05:09"},
        {"g", "03/07/2015 18:05"},
        {"G", "03/07/2015 18:05:09"},
        {"m", "March 07"},
        {"M", "March 07"},
        {"o", "2015-03-07T18:05:09.1234567Z"},
        {"R", "Sat, 07 Mar 2015 18:05:09 GMT"},
        {"s", "2015-03-07T18:05:09"},
        {"t", "18:05"},
        {"T", "18:05:09"},
        {"u", "2015-03-07 18:05:09Z"},
        {"y", "2015 March"},
    };
    // The moment is already UTC, so "U" leaves the hour at 18; the local moment in the offset test
    // is shifted instead.
    for (const Case& test : cases)
        EXPECT_EQ(Formatted(utc, test.pattern), test.text) << test.pattern;
    // An unspecified moment carries no zone in the round trip.
    EXPECT_EQ(Formatted(plain, "O"), "2015-03-07T18:05:09.1234567");
    // Fraction digits are cut, not rounded: .1234567 gives 123 for three places and 12 for two.
    EXPECT_EQ(Formatted(plain, "FFFFFFF|fff|FF"), "1234567|123|12");
}

// The zone offsets read the local zone: the test sets one and puts the process's back.
TEST(ScriptDateTimeFormatTest, OffsetPatternsWriteTheLocalZone)
{
    const char* previous = getenv("TZ");
    // Copied because the text getenv points to may change or go away once setenv replaces the
    // variable.
    const std::string kept = previous != nullptr ? previous : "";
    struct Case
    {
        // POSIX TZ strings count the offset westward, so "<+0530>-5:30" is a zone five and a half
        // hours ahead of UTC.
        const char* zone;
        const char* text;
    } cases[] = {
        {"<+0530>-5:30", "+5|+05|+05:30|+05:30"},
        {"<-0330>3:30", "-3|-03|-03:30|-03:30"},
        {"UTC0", "+0|+00|+00:00|+00:00"},
    };
    for (const Case& test : cases)
    {
        setenv("TZ", test.zone, 1);
        // setenv changes just the environment; tzset makes the C library read the new zone before
        // the moment is formatted.
        tzset();
        // "z" writes the hours alone, so +05:30 gives +5, "zz" pads that to +05, and "zzz" and "K"
        // add the minutes.
        EXPECT_EQ(Formatted(Evening(), "%z|zz|zzz|K"), test.text) << test.zone;
    }
    // UTC and unspecified moments name their kind, not the zone; the universal pattern moves a
    // local moment to UTC.
    setenv("TZ", "<+0530>-5:30", 1);
    tzset();
    const System::DateTime utc = System::DateTime::FromTicks(Evening().get_Ticks(), System::DateTimeKind::Utc);
    const System::DateTime plain = System::DateTime::FromTicks(Evening().get_Ticks(), System::DateTimeKind::Unspecified);
    EXPECT_EQ(Formatted(utc, "[K]"), "[Z]");
    EXPECT_EQ(Formatted(plain, "[K]"), "[]");
    // 18:05:09 at +05:30 is 12:35:09 in UTC, still on the same day.
    EXPECT_EQ(Formatted(Evening(), "U"), "Saturday, 07 March 2015 12:35:09");
    // An unset TZ and an empty one mean different things to the C library, so a variable that was
    // absent is removed, not set to "".
    if (previous != nullptr)
        setenv("TZ", kept.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(ScriptDateTimeFormatTest, APatternTheCoreLibraryRefusesRaisesAFormatException)
{
    for (const char* pattern : {"Q", "%", "a%", "%%", "\\", "'open", "HH \"x", "'a\\", "ffffffff", "FFFFFFFF"})
    {
        // Stays empty when ToString returns normally, so a pattern that is accepted fails the
        // comparison below.
        std::string raised;
        try
        {
            Formatted(Evening(), pattern);
        }
        catch (const ScriptThrownException& error)
        {
            raised = ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(error.GetException()));
        }
        EXPECT_EQ(raised, "FormatException") << pattern;
    }
}

TEST(ScriptDateTimeFormatTest, NowReadsTheSourceSetInPlaceOfTheClock)
{
    const System::DateTime::NowSource previous = System::DateTime::GetNowSource();
    // From here get_Now calls Evening, which yields the same ticks each time, so exact equality
    // can be tested.
    System::DateTime::SetNowSource(&Evening);
    EXPECT_EQ(System::DateTime::get_Now().get_Ticks(), Evening().get_Ticks());
    // Null brings the system clock back: the moment is local again and no longer the fixed evening
    // of 2015.
    System::DateTime::SetNowSource(nullptr);
    EXPECT_EQ(System::DateTime::get_Now().get_Kind(), System::DateTimeKind::Local);
    EXPECT_NE(System::DateTime::get_Now().get_Ticks(), Evening().get_Ticks());
    System::DateTime::SetNowSource(previous);
}
}
