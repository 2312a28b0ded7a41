// The machine log's bounds and console mirror, action reports outside the editor, the clock's
// time format, the path texts of reports and owner-default records.
#include <algorithm>
#include <limits>

#include "Kits/StateKit/ActionAnnotations.h"
#include "Kits/StateKit/FsmLog.h"
#include "Kits/StateKit/FsmOwnerDefault.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/FsmTime.h"
#include "Kits/StateKit/FsmUtility.h"
#include "Kits/StateKit/StateKitProcessState.h"
#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "Tests/Kits/StateKit/StateKitTestSupport.h"

using namespace StateWorks::StateKit;
using StateKitTests::Text;
using StateKitTests::UTF8;

namespace StateKitTests
{
// Declared out of value order, with a repeated value.
enum class UtilityShape : int32_t
{
    // Round is declared first yet has the largest value, so "first declared" and "smallest value"
    // give different answers in the GetEnum test.
    Round = 7,
    Square = 2,
    // Shares 2 with Square, which gives a lookup by value two candidates; Square, the earlier one,
    // is expected.
    Box = 2,
};
enum class UtilitySmall : int8_t
{
    // Has a listed member, so its 8-bit underlying type is what sets it apart from the
    // enumerations GetEnum accepts.
    Tiny,
};
enum class UtilityBare : int32_t
{
    Unlisted,
};
}
SCRIPT_ENUM(StateKitTests::UtilityShape, kGameAssemblyName, "StateKitTests", "UtilityShape");
SCRIPT_ENUM(StateKitTests::UtilitySmall, kGameAssemblyName, "StateKitTests", "UtilitySmall");
// Registered as an enumeration but given no SCRIPT_ENUM_MEMBERS block, unlike the other two, so it
// stands for a 32-bit enumeration with no members.
SCRIPT_ENUM(StateKitTests::UtilityBare, kGameAssemblyName, "StateKitTests", "UtilityBare");

namespace StateKitTests
{
// The members are listed in declaration order, and the GetEnum test counts on it: Round comes
// first of all, and Square before Box.
SCRIPT_ENUM_MEMBERS(UtilityShape)
{
    SCRIPT_ENUM_MEMBER(Round);
    SCRIPT_ENUM_MEMBER(Square);
    SCRIPT_ENUM_MEMBER(Box);
}

SCRIPT_ENUM_MEMBERS(UtilitySmall)
{
    SCRIPT_ENUM_MEMBER(Tiny);
}

// A seekable stream over a byte array that hands out at most `chunk` bytes per read and raises
// once `readsBeforeFailure` reads have been made (never when negative).
class ChunkedStream : public System::IO::Stream
{
    SCRIPT_CLASS(ChunkedStream, System::IO::Stream, kGameAssemblyName, "StateKitTests", "ChunkedStream")
public:
    // The whole content of the stream. Tests compare results against this same array, so reads
    // must not alter it.
    ScriptArrayOf<uint8_t>* data;
    int64_t position;
    int32_t chunk;
    int32_t readsBeforeFailure;
    bool seekable;

    bool get_CanSeek() override { return seekable; }
    int64_t get_Position() override { return position; }
    void set_Position(int64_t value) override { position = value; }
    int32_t Read(ScriptArrayOf<uint8_t>* buffer, int32_t offset, int32_t count) override
    {
        // Checked before the count goes down and before the position moves. With 2, the first two
        // reads bring the count to 1 and then 0, and the third raises with the position where the
        // second left it. A negative count passes both tests unchanged.
        if (readsBeforeFailure == 0)
            ScriptRuntime::RaiseNew("System.IO", "IOException", "The disk went away.");
        if (readsBeforeFailure > 0)
            --readsBeforeFailure;
        // The position must lie between 0 and the array's length. At the end this is 0, so the
        // read returns 0, which is how a stream reports that it is finished.
        const int64_t left = data->GetLength() - position;
        // The smallest of the three limits wins, so a caller may get fewer bytes than it asked for
        // and has to loop. With 4096 bytes and a chunk of 7, full-sized requests take 585 reads of
        // 7 bytes and a last one of 1.
        const int32_t read = static_cast<int32_t>(std::min<int64_t>({left, count, chunk}));
        for (int32_t i = 0; i < read; ++i)
            (*buffer)[offset + i] = (*data)[static_cast<int32_t>(position) + i];
        position += read;
        return read;
    }
};

SCRIPT_MEMBERS(ChunkedStream)
{
    SCRIPT_FIELD(data);
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(chunk);
    SCRIPT_FIELD(readsBeforeFailure);
    SCRIPT_FIELD(seekable);
}

// Fills the array with i * 7 + 3 cut to a byte: index 36 gives 255 and index 37 gives 262, stored
// as 6. Because 7 is odd, the pattern repeats only after 256 bytes, so a block copied to the wrong
// offset shows up unless the shift is a multiple of 256.
ChunkedStream* NewChunkedStream(int32_t length, int32_t chunk, int64_t position)
{
    auto* stream = ScriptNew<ChunkedStream>();
    stream->data = ScriptNewArray<uint8_t>(length);
    for (int32_t i = 0; i < length; ++i)
        (*stream->data)[i] = static_cast<uint8_t>(i * 7 + 3);
    stream->position = position;
    stream->chunk = chunk;
    // Minus one turns the planned failure off; at zero the very first read would raise.
    stream->readsBeforeFailure = -1;
    stream->seekable = true;
    return stream;
}

// Annotated as the action library's classes are.
class AnnotatedAction : public ScriptObject
{
    SCRIPT_CLASS(AnnotatedAction, ScriptObject, kGameAssemblyName, "StateKitTests", "AnnotatedAction")
};

SCRIPT_MEMBERS(AnnotatedAction)
{
    // The arguments given here are the ones the annotation test reads back through reflection, so
    // the two must change together.
    builder.Attribute<ActionCategoryAttribute>(ActionCategory::iTween)
        .Attribute<TooltipAttribute>("Moves along a path.")
        .Attribute<HasFloatSliderAttribute>(0.5f, 2.0f);
}
}

namespace
{
using StateKitLogTest = StateKitTests::StateKitTest;

// Sets only the type and the text. The entry belongs to no log until a caller passes it to
// AddEntry or puts it in the entries list directly.
FsmLogEntry* LogEntryOf(FsmLogType type, const char* text)
{
    auto* entry = ScriptNew<FsmLogEntry>();
    entry->LogType = type;
    entry->Text = Text(text);
    return entry;
}
}

TEST_F(StateKitLogTest, LogKeepsAtMostItsLimitByCuttingTheOldest)
{
    Fsm* machine = ScriptNew<Fsm>();
    FsmLog* log = FsmLog::GetLog(machine);
    EXPECT_EQ(FsmLog::GetLog(machine), log);
    EXPECT_EQ(log->get_Fsm(), machine);
    // Looked up from the end of the shared list, since a new log is appended and logs of other
    // machines may stand before it.
    EXPECT_EQ((*FsmLog::get_Logs())[FsmLog::get_Logs()->Count() - 1], log);
    EXPECT_FALSE(log->get_Resized());
    // Filled through the list itself rather than AddEntry, so the log reaches its limit without
    // any trimming on the way.
    for (int32_t i = 0; i < FsmLog::MaxLogSize; ++i)
        log->entries->Add(LogEntryOf(FsmLogType::Event, ""));
    // Remembered before the cut, because indices shift afterwards. The overflowing AddEntry drops
    // the 10000 oldest entries and keeps the new one: 100000 + 1 - 10000 = 90001, with this entry
    // now at index 0.
    FsmLogEntry* oldestKept = (*log->entries)[10000];
    log->AddEntry(LogEntryOf(FsmLogType::Event, "last"));
    EXPECT_EQ(log->entries->Count(), 90001);
    EXPECT_EQ((*log->entries)[0], oldestKept);
    EXPECT_TRUE(log->get_Resized());

    // Destroying the log detaches it from its machine, so the next GetLog for the same machine
    // must make a new one instead of handing back the dead one.
    log->OnDestroy();
    EXPECT_EQ(log->get_Fsm(), nullptr);
    EXPECT_EQ(log->get_Entries(), nullptr);
    EXPECT_NE(FsmLog::GetLog(machine), log);
}

TEST_F(StateKitLogTest, AMachineLogsItsStartBreaksEventsStatesAndStop)
{
    Fsm* machine = StateKitTests::BuildMachine("FSM", {{"A", {}, {{"GO", "B"}}}, {"B", {}, {}}});
    // The start state has the breakpoint, so the machine starts and breaks before A is entered;
    // that is why BREAK comes before ENTER in the expected list.
    machine->GetState(Text("A"))->isBreakpoint = true;
    StateKitFSM* component = AddMachine(NewGameObject("Walker"), machine);
    // Outside the editor the machine's initialisation turned logging off.
    FsmLog::set_LoggingEnabled(true);
    RunFrame();
    // While this flag is up machines stand still. Clearing it lets the second frame enter A.
    KitState().hitBreakpoint = false;
    RunFrame();
    // The transition is carried out within this call, so B is already entered when Stop runs, with
    // no frame in between.
    component->SendEvent(Text("GO"));
    machine->Stop();

    // The state column is the one recorded at the time of logging: EVENT: GO still carries A
    // because A has not been left yet, and STOP carries none because the reset has already cleared
    // the state.
    const struct
    {
        FsmLogType type;
        const char* text;
        const char* state;
    } expected[] = {{FsmLogType::Start, "START", "A"},         {FsmLogType::Break, "BREAK: A", "A"},
                    {FsmLogType::EnterState, "ENTER: A", "A"}, {FsmLogType::Event, "EVENT: GO", "A"},
                    {FsmLogType::ExitState, "EXIT: A", "A"},   {FsmLogType::EnterState, "ENTER: B", "B"},
                    // Stopping resets the machine: it leaves its state first.
                    {FsmLogType::ExitState, "EXIT: B", "B"},   {FsmLogType::Stop, "STOP", nullptr}};
    KitList<FsmLogEntry*>* entries = machine->get_MyLog()->get_Entries();
    std::vector<FsmLogEntry*> logged;
    // Transition entries are left out of the comparison, so the expected list names only the other
    // kinds.
    for (int32_t i = 0; i < entries->Count(); ++i)
        if ((*entries)[i]->LogType != FsmLogType::Transition)
            logged.push_back((*entries)[i]);
    // Must be an assertion that ends the test, since the loop below indexes the expected table by
    // the logged count.
    ASSERT_EQ(logged.size(), std::size(expected));
    for (size_t i = 0; i < logged.size(); ++i)
    {
        EXPECT_EQ(logged[i]->LogType, expected[i].type) << i;
        EXPECT_EQ(UTF8(logged[i]->Text), expected[i].text) << i;
        // A missing state becomes an empty text on both sides, which lets the STOP row be compared
        // without following a null pointer.
        EXPECT_EQ(logged[i]->State != nullptr ? UTF8(logged[i]->State->name) : "",
                  expected[i].state != nullptr ? expected[i].state : "")
            << i;
    }
    // Of all the entries logged, only the break reaches the console at information level;
    // mirroring was not requested here.
    EXPECT_EQ(ConsoleTexts('I'), std::vector<std::string>{"BREAK: Walker : FSM : A : Breakpoint"});

    // An action's message needs an action running.
    const int32_t before = entries->Count();
    // No action is running at this point, so the message becomes a console error and adds nothing
    // to the log.
    machine->get_MyLog()->LogAction(FsmLogType::Info, Text("lost"));
    EXPECT_EQ(ConsoleTexts('E'), std::vector<std::string>{"LogAction: FsmExecutionStack.ExecutingAction == null"});
    EXPECT_EQ(entries->Count(), before);
}

TEST_F(StateKitLogTest, ConsoleMirrorsWarningsAndErrorsAlwaysOthersOnRequest)
{
    FsmLog* log = FsmLog::GetLog(ScriptNew<Fsm>());
    // Added while mirroring is still off, so it must not appear among the information messages
    // even after the switch below.
    log->AddEntry(LogEntryOf(FsmLogType::Info, "quiet"));
    log->AddEntry(LogEntryOf(FsmLogType::Warning, "careful"));
    FsmLog::set_MirrorDebugLog(true);
    // Transition entries stay off the console even with mirroring on, though they are still
    // stored.
    log->AddEntry(LogEntryOf(FsmLogType::Transition, "hidden"));
    log->AddEntry(LogEntryOf(FsmLogType::Event, "shown"));
    // The prefix is owner name, then machine name. This machine has no owner, so the text opens
    // with an empty name and the separator.
    EXPECT_EQ(ConsoleTexts('W'), std::vector<std::string>{" : FSM : careful"});
    EXPECT_EQ(ConsoleTexts('I'), std::vector<std::string>{" : FSM : shown"});

    // With a null last argument no entry is written: the count stays at the four added above,
    // quiet, careful, hidden and shown.
    log->LogSendEvent(ScriptNew<FsmState>(), FsmEvent::get_Finished(), nullptr);
    EXPECT_EQ(log->entries->Count(), 4);
}

TEST_F(StateKitLogTest, TimecodeAndActionReportsOutsideTheEditor)
{
    FsmLogEntry* entry = LogEntryOf(FsmLogType::Info, "abc");
    // 83.456 s is 1 minute, 23 seconds and 45 hundredths. The last field is cut, not rounded, or
    // it would read 46.
    entry->Time = 83.456f;
    EXPECT_EQ(UTF8(entry->get_TextWithTimecode()), "01:23:45 abc");
    // Hours are dropped: 3725 s is 62 minutes and 5 seconds, and the minutes wrap to 02.
    EXPECT_EQ(FsmTime::FormatTime(3725.0f), "02:05:00");
    // Times no clock gives read as zero rather than as signed or garbled fields.
    for (float odd : {-70.5f, -0.01f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()})
        EXPECT_EQ(FsmTime::FormatTime(odd), "00:00:00") << odd;
    // A huge time keeps its place within the hour: 1e9 s is 277777 h 46 min 40 s.
    EXPECT_EQ(FsmTime::FormatTime(1.0e9f), "46:40:00");

    ActionReport::LogError(nullptr, nullptr, nullptr, 0, KitEmptyString(), Text("went wrong"));
    // The shorter overload takes no parameter name, yet prints the same text as the longer one
    // with an empty name.
    ActionReport::LogError(nullptr, nullptr, nullptr, 0, Text("no parameter"));
    EXPECT_EQ(ConsoleTexts('E'), (std::vector<std::string>{"[missing state][missing action] went wrong",
                                                           "[missing state][missing action] no parameter"}));
    // The error counter rises while GetCount stays 0, so outside the editor the counters and
    // GetCount do not move together.
    EXPECT_EQ(ActionReport::get_ErrorCount(), 2);
    EXPECT_EQ(ActionReport::get_InfoCount(), 0);
    EXPECT_EQ(ActionReport::GetCount(), 0);
}

TEST_F(StateKitLogTest, ClockReadsZeroUntilTheFirstMachineUpdate)
{
    RunFrame();
    EXPECT_EQ(FsmTime::RealtimeSinceStartup(), 0.0f);
    // This call sets the clock going. Frames run before it leave the reading at 0; one frame after
    // it the reading is about 0.02 s, compared with a small tolerance for float rounding.
    FsmTime::RealtimeBugFix();
    RunFrame();
    EXPECT_NEAR(FsmTime::RealtimeSinceStartup(), 0.02f, 1e-4f);

    // Paused time beyond the engine's clock (a clock started again) is forgotten, never read negative.
    KitState().totalEditorPlayerPausedTime = 1.0e6f;
    // The read itself has a side effect: finding more paused time than the engine has run, it sets
    // the paused total to zero. The check of the total therefore has to come after this one.
    EXPECT_GE(FsmTime::RealtimeSinceStartup(), 0.0f);
    EXPECT_EQ(KitState().totalEditorPlayerPausedTime, 0.0f);
}

TEST_F(StateKitLogTest, PathsAndShortNames)
{
    EXPECT_EQ(FsmUtility::StripNamespace(Text("StateWorks.StateKit.Actions.FloatClamp")), "FloatClamp");
    EXPECT_EQ(FsmUtility::StripNamespace(Text("Plain")), "Plain");
    // The cast picks the string overload; a bare nullptr would not name one.
    EXPECT_EQ(FsmUtility::StripNamespace(static_cast<ScriptString*>(nullptr)), "[missing name]");
    EXPECT_EQ(FsmUtility::GetPath(nullptr), "[missing state]");

    Fsm* machine = ScriptNew<Fsm>();
    auto* state = ScriptNew<FsmState>(machine);
    state->name = Text("Idle");
    // A machine made without a component has no owner, so a placeholder takes its place. The
    // trailing separator is part of the result, which lets the action and parameter texts be
    // joined on.
    EXPECT_EQ(FsmUtility::GetPath(state), "[missing Owner]: FSM: Idle: ");
    // Passing a null action is not the same as passing none: it adds its own placeholder, which
    // ends in a space without a colon.
    EXPECT_EQ(FsmUtility::GetPath(state, nullptr), "[missing Owner]: FSM: Idle: [missing action] ");
    EXPECT_EQ(FsmUtility::GetPath(state, ScriptNew<FsmStateAction>(), "speed"),
              "[missing Owner]: FSM: Idle: FsmStateAction: speed: ");
}

TEST_F(StateKitLogTest, GetEnumGivesTheFirstMemberOfTheValueElseTheFirstMember)
{
    using StateKitTests::UtilityShape;
    // 7 matches Round and 2 matches both Square and Box, so the earlier wins. 3 matches nothing
    // and falls back to the first member, Round. -7 does the same, so the sign counts.
    const struct
    {
        int32_t value;
        UtilityShape member;
    } cases[] = {{7, UtilityShape::Round}, {2, UtilityShape::Square}, {3, UtilityShape::Round},
                 {-7, UtilityShape::Round}};
    for (const auto& test : cases)
    {
        ScriptObject* member = FsmUtility::GetEnum(ScriptClassOf<UtilityShape>(), test.value);
        // Settled before unboxing, because the cast below reads the payload without checking its
        // class.
        ASSERT_EQ(ScriptRuntime::ObjectGetClass(member), ScriptClassOf<UtilityShape>()) << test.value;
        EXPECT_EQ(*static_cast<UtilityShape*>(ScriptRuntime::ObjectUnbox(member)), test.member) << test.value;
    }

    // The kit's own enumerations list their members.
    ScriptObject* kind = FsmUtility::GetEnum(ScriptClassOf<VariableType>(), 6);
    EXPECT_EQ(*static_cast<VariableType*>(ScriptRuntime::ObjectUnbox(kind)), VariableType::Vector3);
    // The fallback rule again: 40 names no kind, so the first listed member, Unknown, comes back.
    kind = FsmUtility::GetEnum(ScriptClassOf<VariableType>(), 40);
    EXPECT_EQ(*static_cast<VariableType*>(ScriptRuntime::ObjectUnbox(kind)), VariableType::Unknown);

    // Only a 32-bit enumeration with members has an answer.
    for (ScriptClass* refused : {ScriptClassOf<StateKitTests::UtilitySmall>(),
                                 ScriptClassOf<StateKitTests::UtilityBare>(), ScriptClassOf<int32_t>(),
                                 static_cast<ScriptClass*>(nullptr)})
        EXPECT_THROW(FsmUtility::GetEnum(refused, 0), ScriptThrownException);
}

TEST_F(StateKitLogTest, ReadToEndReadsFromTheStartAndPutsThePositionBack)
{
    // Lengths lie at 0 and 1, just below, at and just above 4096, and over several blocks; chunks
    // of 7 and 1000 force short reads. Starting positions include the very end: reading 10000
    // bytes from 9999 without going back to the start would return one byte, not all of them.
    const struct
    {
        int32_t length;
        int32_t chunk;
        int64_t position;
    } cases[] = {{0, 4096, 0},    {1, 4096, 1},       {4095, 4096, 100}, {4096, 4096, 4096},
                 {4097, 4096, 2}, {10000, 4096, 9999}, {4096, 7, 5},    {9000, 1000, 0}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.length << " bytes, " << test.chunk << " per read");
        StateKitTests::ChunkedStream* stream = StateKitTests::NewChunkedStream(test.length, test.chunk, test.position);
        ScriptArrayOf<uint8_t>* bytes = FsmUtility::ReadToEnd(stream);
        ASSERT_NE(bytes, nullptr);
        // Ends the test on a wrong length, because std::equal takes its bound from the first range
        // only and would run past the source array if the result were longer.
        ASSERT_EQ(bytes->GetLength(), test.length);
        EXPECT_TRUE(std::equal(bytes->begin(), bytes->end(), stream->data->begin()));
        EXPECT_EQ(stream->position, test.position);
    }

    // A read that raises leaves the position as it was; a stream that cannot seek is refused.
    StateKitTests::ChunkedStream* failing = StateKitTests::NewChunkedStream(9000, 4096, 42);
    // Two reads of at most 4096 bytes give no more than 8192 of the 9000, so a third is needed,
    // and that one raises. By then the position has moved away from 42 and must be put back
    // despite the exception.
    failing->readsBeforeFailure = 2;
    EXPECT_THROW(FsmUtility::ReadToEnd(failing), ScriptThrownException);
    EXPECT_EQ(failing->position, 42);
    StateKitTests::ChunkedStream* forward = StateKitTests::NewChunkedStream(10, 4096, 3);
    // The refusal has to come before anything moves: the position must still be 3.
    forward->seekable = false;
    EXPECT_THROW(FsmUtility::ReadToEnd(forward), ScriptThrownException);
    EXPECT_EQ(forward->position, 3);
    EXPECT_THROW(FsmUtility::ReadToEnd(nullptr), ScriptThrownException);
}

TEST_F(StateKitLogTest, OwnerDefaultResolvesToTheOwnerOrItsVariable)
{
    Fsm* machine = ScriptNew<Fsm>();
    auto* useOwner = ScriptNew<FsmOwnerDefault>();
    EXPECT_EQ(useOwner->ownerOption, OwnerDefaultOption::UseOwner);
    // Checked with an assertion since the next line reads through the pointer.
    ASSERT_NE(useOwner->gameObject, nullptr);
    EXPECT_FALSE(useOwner->gameObject->useVariable);
    EXPECT_EQ(machine->GetOwnerDefaultTarget(nullptr), nullptr);

    // The copy gets a variable object of its own, so changing one record's target leaves the other
    // alone.
    auto* copy = ScriptNew<FsmOwnerDefault>(useOwner);
    EXPECT_NE(copy->gameObject, useOwner->gameObject);
    // The cast selects the copying constructor. A null source is accepted and leaves the variable
    // null, unlike the default constructor, which makes one.
    EXPECT_EQ(ScriptNew<FsmOwnerDefault>(static_cast<FsmOwnerDefault*>(nullptr))->gameObject, nullptr);
}

TEST(StateKitAnnotations, ClassesKeepTheirDeclaredAnnotations)
{
    // Returns the first annotation of the given class, or null both when the lookup gives no array
    // and when the array is empty, so callers need only one null check.
    auto first = [](ScriptClass* attributeClass) {
        ScriptArray* found =
            ScriptRuntime::ClassGetCustomAttributes(ScriptClassOf<StateKitTests::AnnotatedAction>(), attributeClass);
        return found != nullptr && found->GetLength() > 0 ? static_cast<ScriptObject**>(found->GetData())[0]
                                                          : nullptr;
    };
    auto* category = static_cast<ActionCategoryAttribute*>(first(ScriptClassOf<ActionCategoryAttribute>()));
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(UTF8(category->get_Category()), "iTween");
    auto* tooltip = static_cast<TooltipAttribute*>(first(ScriptClassOf<TooltipAttribute>()));
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(UTF8(tooltip->get_Text()), "Moves along a path.");
    auto* slider = static_cast<HasFloatSliderAttribute*>(first(ScriptClassOf<HasFloatSliderAttribute>()));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->get_MaxValue(), 2.0f);
    // NoteAttribute is not among the declared annotations, so this covers the lookup that finds
    // nothing.
    EXPECT_EQ(first(ScriptClassOf<NoteAttribute>()), nullptr);

    EXPECT_STREQ(ActionCategoryName(ActionCategory::Animation), "Animation");
    EXPECT_STREQ(ActionCategoryName(ActionCategory::Vector2), "Vector2");
    // A value outside the enumeration gives an empty text, not a null pointer; EXPECT_STREQ tells
    // the two apart.
    EXPECT_STREQ(ActionCategoryName(static_cast<ActionCategory>(46)), "");
}
