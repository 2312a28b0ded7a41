/*
 * Checks the text, level and hook calls that log entries and console prints produce. A
 * ConsoleCapture created before the call collects the output, so whole entries are compared as
 * strings. A hook stays set after the call that installs it, so a test that sets one puts it back
 * to null before it ends.
 */
#include <gtest/gtest.h>

#include <new>
#include <thread>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Tests/Support/ConsoleCapture.h"

TEST(Log, MultiLineFormWithFileAndLine)
{
    ConsoleCapture console;
    LogMessage("Time.timeScale is out of range. Needs to be between 0 and 100.", 0, "", 364, 1, 0, 0);
    EXPECT_EQ(console.Text(), "Time.timeScale is out of range. Needs to be between 0 and 100.\n \n(Filename:  Line: 364)\n\n");
    EXPECT_EQ(console.LastLevel(), 0);
}

TEST(Log, EmptyEntryStillPrintsMultiLineForm)
{
    ConsoleCapture console;
    LogMessage("", 0, "", 0, 1, 0, 0);
    EXPECT_EQ(console.Text(), "\n \n(Filename:  Line: 0)\n\n");
}

TEST(Log, ConsoleFormsWithoutStackTraceAndWithErrorNumber)
{
    struct Case
    {
        const char* message;
        int errorNum;
        const char* expected;
    };
    // A line break in the message selects the multi-line form, and error number 0 leaves the
    // "Error:" part out.
    const Case cases[] = {
        {"plain", 0, "plain (Filename: a.cpp Line: 7)\n"},
        {"plain", 5, "plain (Error: 5 Filename: a.cpp Line: 7)\n"},
        {"two\nlines", 5, "two\nlines \n(Error: 5 Filename: a.cpp Line: 7)\n\n"},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture console;
        WriteLogMessage(c.message, nullptr, nullptr, c.errorNum, "a.cpp", 7, 1, 0, 0);
        EXPECT_EQ(console.Text(), c.expected) << c.message << " " << c.errorNum;
    }
}

TEST(Log, LogTypeAndConsoleLevelFromMode)
{
    struct Case
    {
        LogMode mode;
        LogType type;
        int level;
    };
    // Type and level are worked out separately: 0x4 alone is a Log at level 3, while 0x804 becomes
    // an Error and keeps level 3.
    const Case cases[] = {
        {0x1, LogType::Error, 0},        {0x2, LogType::Assert, 1},     {0x4, LogType::Log, 3},
        {0x200, LogType::Warning, 2},    {0x1000, LogType::Warning, 0}, {0x804, LogType::Error, 3},
        {0x20104, LogType::Exception, 3}, {0x8011, LogType::Error, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(LogTypeFromMode(c.mode), c.type) << std::hex << c.mode;
        EXPECT_EQ(ConsoleLevelFromMode(c.mode), c.level) << std::hex << c.mode;
    }
}

namespace
{
int gHookCalls = 0;
LogType gHookType = LogType::Log;

void CountingHook(const std::string&, const std::string&, LogType type)
{
    ++gHookCalls;
    gHookType = type;
    // Logging from inside the hook on the same thread is dropped, not recursed into.
    LogMessage("nested", 0, "", 0, 1, 0, 0);
}
}

TEST(Log, LogTypeHookRunsOnMainThreadOnlyUnlessAllowed)
{
    ConsoleCapture console;
    gHookCalls = 0;
    SetLogTypeHook(CountingHook, false);
    LogMessage("main", 0, "", 0, 0x200, 0, 0);
    std::thread worker([] { LogMessage("worker", 0, "", 0, 1, 0, 0); });
    // The worker has to finish before the hook is removed, or its entry would not test the thread
    // rule.
    worker.join();
    SetLogTypeHook(nullptr, false);

    // Only "main" reached the hook. The worker's entry skipped it but was printed all the same.
    EXPECT_EQ(gHookCalls, 1);
    EXPECT_EQ(gHookType, LogType::Warning);
    EXPECT_EQ(console.Text().find("nested"), std::string::npos);
    EXPECT_NE(console.Text().find("worker"), std::string::npos);
}

namespace
{
void ThrowingHook(const std::string&, const std::string&, LogType)
{
    throw std::bad_alloc();
}
}

// A hook that throws ends that entry only: the thread's later entries still print.
TEST(Log, EntryAfterAThrowingHookIsStillPrinted)
{
    ConsoleCapture console;
    SetLogTypeHook(ThrowingHook, false);
    // The hook runs before the entry is printed, so "first" is absent from the text compared
    // below.
    EXPECT_THROW(LogMessage("first", 0, "", 0, 1, 0, 0), std::bad_alloc);
    SetLogTypeHook(nullptr, false);
    LogMessage("second", 0, "", 0, 1, 0, 0);
    EXPECT_EQ(console.Text(), "second\n \n(Filename:  Line: 0)\n\n");
}

TEST(Log, FormatStringCutsAtBufferSize)
{
    std::string longText(20000, 'x');
    // 10239 is 10240 less one character for the terminating zero.
    EXPECT_EQ(FormatString("%s", longText.c_str()).size(), 10239u);
    EXPECT_EQ(FormatString("%d-%s", 42, "abc"), "42-abc");
}

TEST(Console, PrintConsoleLinesSplitsAndSkipsEmptyLines)
{
    {
        ConsoleCapture console;
        // The text splits into "a", an empty line and "b"; the empty one is dropped and the
        // carriage returns are removed.
        PrintConsoleLines("a\r\n\r\nb", -1);
        EXPECT_EQ(console.Text(), "a\nb\n");
        EXPECT_EQ(console.LastLevel(), kConsoleLevelPrint);
    }
    {
        ConsoleCapture console;
        std::string text(3000, 'z');
        PrintConsoleLines(text.c_str(), -1);
        // Long lines are cut into pieces of at most 1023 characters, each with its own line break:
        // 1023 + 1023 + 954 = 3000.
        EXPECT_EQ(console.Text(), std::string(1023, 'z') + "\n" + std::string(1023, 'z') + "\n" +
                                      std::string(954, 'z') + "\n");
    }
}

namespace
{
int KeepLine(int, const char*, va_list)
{
    return 1;
}
}

TEST(Console, PrinterHookResultDecidesStandardOutput)
{
    testing::internal::CaptureStdout();
    {
        ConsoleCapture console;  // consumes: returns 0
        PrintConsole("hidden\n");
    }
    // Set only after the capture's scope has closed, so the two hooks do not overlap. Its nonzero
    // result lets the line go on to standard output.
    SetConsolePrinterHook(KeepLine);
    PrintConsole("shown\n");
    SetConsolePrinterHook(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "shown\n");
}
