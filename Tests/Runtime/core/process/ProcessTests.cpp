/*
 * Checks command-line switch parsing, the ordered start-up and clean-up table, unique id text and
 * the copy buffer. The command line and the copy buffer are process-wide state, so their tests
 * reset them at the end. The table tests record their callbacks in one shared list, which is
 * cleared before each phase that is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/process/CommandLine.h"
#include "Runtime/core/process/ProcessServices.h"
#include "Runtime/core/process/StaticInitializers.h"

namespace
{
using Values = std::vector<std::string>;

// At namespace scope so that callbacks without captures can reach it. Positive numbers stand for
// initializers, negative ones for clean-ups.
std::vector<int> gCalls;
}

TEST(CommandLine, SwitchesIgnoreCaseAndGiveTheirValues)
{
    const char* batch[] = {"game", "-BatchMode"};
    SetupArgv(2, batch);
    EXPECT_TRUE(HasArgument("batchmode"));
    EXPECT_FALSE(IsInteractiveSession());

    const char* values[] = {"app", "-logfile", "a.txt", "b.txt", "-x"};
    SetupArgv(5, values);
    EXPECT_TRUE(IsInteractiveSession());
    // Values run from the switch to the next argument that starts with a dash, so -x ends the list
    // and has no values of its own.
    EXPECT_EQ(GetValuesForArgument("logfile"), (Values{"a.txt", "b.txt"}));
    EXPECT_EQ(GetFirstValueForArgument("LOGFILE"), "a.txt");
    EXPECT_EQ(GetValuesForArgument("x"), Values{});
    EXPECT_EQ(GetValuesForArgument("missing"), Values{});
    // Switch names are matched whole: "log" is only a prefix of "logfile".
    EXPECT_FALSE(HasArgument("log"));

    const char* noValue[] = {"app", "-logfile", "-x"};
    SetupArgv(3, noValue);
    EXPECT_EQ(GetValuesForArgument("logfile"), Values{});
    EXPECT_EQ(GetFirstValueForArgument("logfile"), "");

    // The first argument is searched too, so a switch in the program-name position counts.
    const char* programIsSwitch[] = {"-automated"};
    SetupArgv(1, programIsSwitch);
    EXPECT_TRUE(HasArgument("automated"));
    EXPECT_FALSE(IsInteractiveSession());
    EXPECT_EQ(GetArgc(), 1);
    EXPECT_EQ(GetArgv(), programIsSwitch);
    // GetArgv gives back the very array passed in, and these arrays are local, so the pointer is
    // dropped before they go out of scope.
    SetupArgv(0, nullptr);
}

TEST(StaticInitTable, StartsUpByOrderKeyAndCleansUpInReverse)
{
    StaticInitTable table;
    table.Register([] { gCalls.push_back(5); }, [] { gCalls.push_back(-5); }, 5);
    table.Register([] { gCalls.push_back(1); }, [] { gCalls.push_back(-1); }, 1);
    // Either callback may be null. The two entries with key 3 together supply one initializer and
    // one clean-up.
    table.Register(nullptr, [] { gCalls.push_back(-3); }, 3);
    table.Register([] { gCalls.push_back(3); }, nullptr, 3);

    gCalls.clear();
    table.ExecuteInitializers();
    EXPECT_EQ(gCalls, (std::vector<int>{1, 3, 5}));
    gCalls.clear();
    table.ExecuteCleanup();
    // With -5 first and -1 last, the third call, -3, falls between them.
    ASSERT_EQ(gCalls.size(), 3u);
    EXPECT_EQ(gCalls.front(), -5);
    EXPECT_EQ(gCalls.back(), -1);
}

TEST(StaticInitTable, RegistrationsPastTheCapacityAreDroppedNotWrittenPastTheEnd)
{
    StaticInitTable table;
    for (int i = 0; i < StaticInitTable::kCapacity + 3; ++i)
        table.Register([] { gCalls.push_back(0); }, nullptr, i);
    EXPECT_EQ(table.Count(), StaticInitTable::kCapacity);
    gCalls.clear();
    table.ExecuteInitializers();
    EXPECT_EQ(gCalls.size(), static_cast<size_t>(StaticInitTable::kCapacity));
}

TEST(ProcessServices, UniqueIdTextIsLowNibbleFirstPerLittleEndianWord)
{
    UniqueID id{};
    // Bytes 1A 00 00 F0 form the word 0xF000001A. Written from its lowest nibble up, that is a, 1,
    // five zeros, f: "a100000f". Byte 15 is the top of the last word, so its 2B comes out at the
    // end as "b2".
    id[0] = 0x1A;
    id[3] = 0xF0;
    id[15] = 0x2B;
    EXPECT_EQ(UniqueIDToString(id), "a100000f" "00000000" "00000000" "000000b2");

    const UniqueID first = CreateUniqueID();
    const UniqueID second = CreateUniqueID();
    EXPECT_NE(first, second);
    EXPECT_EQ(first[6] >> 4, 4);
    EXPECT_EQ(UniqueIDToString(first).size(), 32u);
}

TEST(ProcessServices, CopyBufferKeepsItsOwnCopy)
{
    EXPECT_EQ(GetCopyBuffer(), "");
    std::string text = "pixels";
    SetCopyBuffer(text);
    // Changing the caller's string afterwards shows whether the buffer shares its storage.
    text[0] = 'P';
    EXPECT_EQ(GetCopyBuffer(), "pixels");
    SetCopyBuffer("");
}
