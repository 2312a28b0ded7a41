// The debug family in stored machines: the lines the logging actions write into the machine's
// own log (name, ": ", the value's text; "None" for a None parameter; nothing for an empty text,
// a level outside the three or a disabled log), and the drawing actions that never finish.
#include "Kits/StateKit/FsmLog.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

using namespace StateWorks::StateKit;

namespace StateActionsTests
{
namespace
{
// Checks what the debug actions write by reading it back from the machine's own log. A test builds
// a machine, switches logging on or off, runs frames and compares the result of Lines with the
// expected texts. The logging switch is static and so shared with other tests, which is why the
// fixture saves it and puts it back.
class DebugActionsTest : public StateActionsTest
{
protected:
    void SetUp() override
    {
        // Read before the base SetUp, so the saved value is the one from before the test, whatever
        // the base does to the switch.
        m_LoggingWasEnabled = FsmLog::get_LoggingEnabled();
        StateActionsTest::SetUp();
    }
    void TearDown() override
    {
        // Mirrors SetUp: the switch is restored last, so nothing in the base TearDown can change
        // it afterwards.
        StateActionsTest::TearDown();
        FsmLog::set_LoggingEnabled(m_LoggingWasEnabled);
    }

    // The entries of the machine's log that the actions wrote, as "level text".
    std::vector<std::string> Lines(StateKitFSM* component)
    {
        std::vector<std::string> lines;
        // The entries are read in log order, so comparing the result with a list also checks the
        // order in which the actions wrote.
        KitList<FsmLogEntry*>* entries = component->get_Fsm()->get_MyLog()->entries;
        for (int32_t i = 0; i < entries->Count(); ++i)
        {
            FsmLogEntry* entry = (*entries)[i];
            // Any other log type becomes '-', which the filter below drops.
            const char level = entry->LogType == FsmLogType::Info      ? 'I'
                               : entry->LogType == FsmLogType::Warning ? 'W'
                               : entry->LogType == FsmLogType::Error   ? 'E'
                                                                       : '-';
            // An entry also needs an action: a line of one of the three levels logged without one
            // is left out.
            if (level != '-' && entry->Action != nullptr)
                lines.push_back(std::string(1, level) + " " + KitText(entry->Text));
        }
        return lines;
    }

private:
    bool m_LoggingWasEnabled = false;
};
}

// Eleven actions give nine lines: the empty DebugLog and the DebugInt with level 3 write nothing.
// A level not given logs as info, 1 as a warning and 2 as an error. A None parameter prints a bare
// "None", while a bound variable without an object keeps its name, as in "go: None".
TEST_F(DebugActionsTest, LoggingActionsWriteTheVariablesNameAndValueAtTheirLevel)
{
    StateKitFSM* component = AddMachine(
        NewGameObject("Logger"),
        Machine("debug",
                State("Run", {{{"type", "DebugInt"}, {"intVariable", Bound("Score")}},
                              {{"type", "DebugVector3"}, {"vector3Variable", Bound("v")}},
                              {{"type", "DebugBool"}, {"logLevel", 1}, {"boolVariable", NoneValue()}},
                              {{"type", "DebugBool"}, {"logLevel", 2}, {"boolVariable", Bound("flag")}},
                              {{"type", "DebugFloat"}, {"floatVariable", Bound("f")}},
                              {{"type", "DebugGameObject"}, {"gameObject", Bound("go")}},
                              {{"type", "DebugLog"}, {"logLevel", 1}, {"text", "careful"}},
                              {{"type", "DebugLog"}, {"text", ""}},
                              {{"type", "DebugInt"}, {"logLevel", 3}, {"intVariable", Bound("Score")}},
                              {{"type", "DebugFsmVariable"}, {"fsmVar", {{"variableName", "Score"}, {"useVariable", true}, {"type", 1}}}},
                              {{"type", "DebugFsmVariable"}, {"fsmVar", {{"variableName", ""}}}}}),
                {Var("Score", "int", 42), Var("v", "vector3", {1, -2.5, 0}), Var("flag", "bool", true),
                 Var("f", "float", 0.25), Var("go", "gameObject")}));
    // Logging has to be on before the frame in which the actions run, since a line written while
    // it is off is lost.
    EnableMachineLogs();
    RunFrame();
    EXPECT_EQ(Lines(component), (std::vector<std::string>{
                                    "I DebugInt : Score: 42",
                                    "I DebugVector3 : v: (1.0, -2.5, 0.0)",
                                    "W DebugBool : None",
                                    "E DebugBool : flag: True",
                                    "I DebugFloat : f: 0.25",
                                    "I DebugGameObject : go: None",
                                    "W DebugLog : careful",
                                    "I DebugFsmVariable : Score: 42",
                                    "I DebugFsmVariable : None",
                                }));
    EXPECT_EQ(ActiveState(component), "Run");
    // Index 7, counting from 0, is the DebugLog with the empty text: an action that writes nothing
    // still finishes.
    EXPECT_TRUE(ActionOf<FsmStateAction>(component, "Run", 7)->finished);
}

// The FINISHED transition is there to make a finished state visible: the machine would move to
// "Done", but the drawing actions keep it in "Run".
TEST_F(DebugActionsTest, ADisabledLogLosesTheLinesAndTheDrawingActionsNeverFinish)
{
    StateKitFSM* component = AddMachine(
        NewGameObject("Drawer"),
        Machine("debug", {State("Run",
                                {{{"type", "DebugInt"}, {"intVariable", Bound("Score")}},
                                 {{"type", "DrawDebugLine"}, {"fromPosition", {0, 0, 0}}, {"toPosition", {1, 1, 0}}},
                                 {{"type", "DrawDebugRay"}, {"fromPosition", {0, 0, 0}}, {"direction", {0, 1, 0}}},
                                 {{"type", "DebugDrawShape"}, {"gameObject", {{"ownerOption", 0}}}}},
                                {Transition("FINISHED", "Done")}),
                          State("Done", Json::array())},
                {Var("Score", "int", 42)}));
    // Set before the first frame, so DebugInt meets a disabled log. The same action on the same
    // variable gives "I DebugInt : Score: 42" when logging is on.
    FsmLog::set_LoggingEnabled(false);
    RunFrames(3);
    EXPECT_EQ(Lines(component), std::vector<std::string>());
    EXPECT_EQ(ActiveState(component), "Run");
}
}
