// The machine log's bounds and console mirror, action reports outside the editor, the clock's
// time format, the path texts of reports and owner-default records.
#include "Kits/StateKit/ActionAnnotations.h"
#include "Kits/StateKit/FsmLog.h"
#include "Kits/StateKit/FsmOwnerDefault.h"
#include "Kits/StateKit/FsmTime.h"
#include "Kits/StateKit/FsmUtility.h"
#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "Tests/Kits/StateKit/StateKitTestSupport.h"

using namespace StateWorks::StateKit;
using StateKitTests::Text;
using StateKitTests::UTF8;

namespace StateKitTests
{
// Annotated as the action library's classes are.
class AnnotatedAction : public ScriptObject
{
    SCRIPT_CLASS(AnnotatedAction, ScriptObject, kGameAssemblyName, "StateKitTests", "AnnotatedAction")
};

SCRIPT_MEMBERS(AnnotatedAction)
{
    builder.Attribute<ActionCategoryAttribute>(ActionCategory::iTween)
        .Attribute<TooltipAttribute>("Moves along a path.")
        .Attribute<HasFloatSliderAttribute>(0.5f, 2.0f);
}
}

namespace
{
using StateKitLogTest = StateKitTests::StateKitTest;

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
    for (int32_t i = 0; i < FsmLog::kMaxLogSize; ++i)
        log->entries->Add(LogEntryOf(FsmLogType::Event, ""));
    FsmLogEntry* oldestKept = (*log->entries)[10000];
    log->AddEntry(LogEntryOf(FsmLogType::Event, "last"));
    EXPECT_EQ(log->entries->Count(), 90001);
    EXPECT_EQ((*log->entries)[0], oldestKept);
    EXPECT_TRUE(log->resized);

    log->OnDestroy();
    EXPECT_NE(FsmLog::GetLog(machine), log);
}

TEST_F(StateKitLogTest, ConsoleMirrorsWarningsAndErrorsAlwaysOthersOnRequest)
{
    FsmLog* log = FsmLog::GetLog(ScriptNew<Fsm>());
    log->AddEntry(LogEntryOf(FsmLogType::Info, "quiet"));
    log->AddEntry(LogEntryOf(FsmLogType::Warning, "careful"));
    FsmLog::set_MirrorDebugLog(true);
    log->AddEntry(LogEntryOf(FsmLogType::Transition, "hidden"));
    log->AddEntry(LogEntryOf(FsmLogType::Event, "shown"));
    EXPECT_EQ(ConsoleTexts('W'), std::vector<std::string>{" : FSM : careful"});
    EXPECT_EQ(ConsoleTexts('I'), std::vector<std::string>{" : FSM : shown"});

    log->LogSendEvent(ScriptNew<FsmState>(), FsmEvent::get_Finished(), nullptr);
    EXPECT_EQ(log->entries->Count(), 4);
}

TEST_F(StateKitLogTest, TimecodeAndActionReportsOutsideTheEditor)
{
    FsmLogEntry* entry = LogEntryOf(FsmLogType::Info, "abc");
    entry->Time = 83.456f;
    EXPECT_EQ(UTF8(entry->get_TextWithTimecode()), "01:23:45 abc");
    EXPECT_EQ(FsmTime::FormatTime(3725.0f), "02:05:00");

    ActionReport::LogError(nullptr, nullptr, nullptr, 0, KitEmptyString(), Text("went wrong"));
    EXPECT_EQ(ConsoleTexts('E'), std::vector<std::string>{"[missing state][missing action] went wrong"});
    EXPECT_EQ(ActionReport::get_ErrorCount(), 1);
    EXPECT_EQ(ActionReport::get_InfoCount(), 0);
    EXPECT_EQ(ActionReport::GetCount(), 0);
}

TEST_F(StateKitLogTest, ClockReadsZeroUntilTheFirstMachineUpdate)
{
    RunFrame();
    EXPECT_EQ(FsmTime::RealtimeSinceStartup(), 0.0f);
    FsmTime::RealtimeBugFix();
    RunFrame();
    EXPECT_NEAR(FsmTime::RealtimeSinceStartup(), 0.02f, 1e-4f);
}

TEST_F(StateKitLogTest, PathsAndShortNames)
{
    EXPECT_EQ(FsmUtility::StripNamespace(Text("StateWorks.StateKit.Actions.FloatClamp")), "FloatClamp");
    EXPECT_EQ(FsmUtility::StripNamespace(Text("Plain")), "Plain");
    EXPECT_EQ(FsmUtility::StripNamespace(static_cast<ScriptString*>(nullptr)), "[missing name]");
    EXPECT_EQ(FsmUtility::GetPath(nullptr), "[missing state]");

    Fsm* machine = ScriptNew<Fsm>();
    auto* state = ScriptNew<FsmState>(machine);
    state->name = Text("Idle");
    EXPECT_EQ(FsmUtility::GetPath(state), "[missing Owner]: FSM: Idle: ");
    EXPECT_EQ(FsmUtility::GetPath(state, nullptr), "[missing Owner]: FSM: Idle: [missing action] ");
    EXPECT_EQ(FsmUtility::GetPath(state, ScriptNew<FsmStateAction>(), "speed"),
              "[missing Owner]: FSM: Idle: FsmStateAction: speed: ");
}

TEST_F(StateKitLogTest, OwnerDefaultResolvesToTheOwnerOrItsVariable)
{
    Fsm* machine = ScriptNew<Fsm>();
    auto* useOwner = ScriptNew<FsmOwnerDefault>();
    EXPECT_EQ(useOwner->ownerOption, OwnerDefaultOption::UseOwner);
    ASSERT_NE(useOwner->gameObject, nullptr);
    EXPECT_FALSE(useOwner->gameObject->useVariable);
    EXPECT_EQ(machine->GetOwnerDefaultTarget(nullptr), nullptr);

    auto* copy = ScriptNew<FsmOwnerDefault>(useOwner);
    EXPECT_NE(copy->gameObject, useOwner->gameObject);
    EXPECT_EQ(ScriptNew<FsmOwnerDefault>(static_cast<FsmOwnerDefault*>(nullptr))->gameObject, nullptr);
}

TEST(StateKitAnnotations, ClassesKeepTheirDeclaredAnnotations)
{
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
    EXPECT_EQ(first(ScriptClassOf<NoteAttribute>()), nullptr);

    EXPECT_STREQ(ActionCategoryName(ActionCategory::Animation), "Animation");
    EXPECT_STREQ(ActionCategoryName(ActionCategory::Vector2), "Vector2");
    EXPECT_STREQ(ActionCategoryName(static_cast<ActionCategory>(46)), "");
}
