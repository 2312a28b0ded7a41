// Logging and error reports: each machine's bounded log of what it did (mirrored to the console
// for warnings and errors), the process-wide list of action-loading problems, and two small
// console utilities.
#pragma once

#include "Kits/StateKit/FsmVariables.h"
#include "Kits/StateKit/KitLists.h"

namespace StateWorks::StateKit
{
class Fsm;
class FsmEvent;
class FsmEventTarget;
class FsmState;
class FsmStateAction;
class FsmTransition;
class StateKitFSM;

enum class FsmLogType : int32_t
{
    Info = 0,
    Warning = 1,
    Error = 2,
    Event = 3,
    Transition = 4,
    ExitState = 5,
    EnterState = 6,
    Break = 7,
    SendEvent = 8,
    Start = 9,
    Stop = 10
};
}
SCRIPT_ENUM(StateWorks::StateKit::FsmLogType, kStateKitAssemblyName, "StateWorks.StateKit", "FsmLogType");

namespace StateWorks::StateKit
{
class FsmLogEntry : public ScriptObject
{
    SCRIPT_CLASS(FsmLogEntry, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit", "FsmLogEntry")
public:
    ScriptString* textWithTimecode;
    FsmLogType LogType;
    FsmState* State;
    FsmState* SentByState;
    FsmStateAction* Action;
    FsmEvent* Event;
    FsmTransition* Transition;
    FsmEventTarget* EventTarget;
    float Time;
    ScriptString* Text;
    ScriptString* Text2;
    int32_t FrameCount;
    FsmVariables* FsmVariablesCopy;
    FsmVariables* GlobalVariablesCopy;

    // "mm:ss:ff text", made on first read.
    ScriptString* get_TextWithTimecode();
};

class FsmLog : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FsmLog, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit", "FsmLog")
public:
    // The most entries a log keeps before its oldest are cut.
    static constexpr int32_t MaxLogSize = 100000;

    FsmLog() = default;
    explicit FsmLog(Fsm* machine);

    KitList<FsmLogEntry*>* entries;

    KitList<FsmLogEntry*>* get_Entries() const { return entries; }
    Fsm* get_Fsm() const { return m_Fsm; }
    void set_Fsm(Fsm* value) { m_Fsm = value; }
    // Set once the log has been cut.
    bool get_Resized() const { return m_Resized; }
    void set_Resized(bool value) { m_Resized = value; }

    // Every log made, in the order they were made.
    static KitList<FsmLog*>* get_Logs();
    // The machine's log, made on first request; none for none.
    static FsmLog* GetLog(Fsm* machine);
    static void ClearLogs();
    static bool get_LoggingEnabled();
    static void set_LoggingEnabled(bool value);
    static bool get_MirrorDebugLog();
    static void set_MirrorDebugLog(bool value);
    static bool get_EnableDebugFlow();
    static void set_EnableDebugFlow(bool value);

    void Clear();
    void OnDestroy();
    // Stamps time and frame, appends, cuts the oldest 10000 past the limit, mirrors to the console.
    void AddEntry(FsmLogEntry* entry);
    void LogStart(FsmState* startState);
    void LogStop();
    void LogEvent(FsmEvent* fsmEvent, FsmState* state);
    void LogSendEvent(FsmState* state, FsmEvent* fsmEvent, FsmEventTarget* eventTarget);
    void LogTransition(FsmState* state, FsmTransition* transition);
    void LogEnterState(FsmState* state);
    void LogExitState(FsmState* state);
    void LogBreak();
    void LogAction(FsmLogType logType, ScriptString* text);
    void Log(FsmLogType logType, ScriptString* text);
    void Log(ScriptString* text) { Log(FsmLogType::Info, text); }
    void LogWarning(ScriptString* text) { Log(FsmLogType::Warning, text); }
    void LogError(ScriptString* text) { Log(FsmLogType::Error, text); }
    // The console form: the machine's full label, the executing state, then the text.
    std::string FormatDarevLogString(const std::string& text);

private:
    FsmLogEntry* NewEntry(FsmLogType logType, FsmState* state, ScriptString* text);
    void SnapshotVariables(FsmLogEntry* entry, FsmState* state);

    Fsm* m_Fsm;
    bool m_Resized;
};

// One problem found while loading an action.
class ActionReport : public ScriptObject
{
    SCRIPT_CLASS(ActionReport, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit", "ActionReport")
public:
    RevazErevav::ObjectRef<StateKitFSM> fsm;
    FsmState* state;
    FsmStateAction* action;
    int32_t actionIndex;
    ScriptString* logText;
    bool isError;
    ScriptString* parameter;

    static KitList<ActionReport*>* get_ActionReportList();
    static int32_t get_InfoCount();
    static int32_t get_ErrorCount();
    static void Start();
    // Kept only inside the editor, once per distinct problem.
    static ActionReport* Log(StateKitFSM* component, FsmState* state, FsmStateAction* action, int32_t actionIndex,
                             ScriptString* parameter, ScriptString* logText, bool isError = false);
    // Also the console error, path first; always counted.
    static void LogError(StateKitFSM* component, FsmState* state, FsmStateAction* action, int32_t actionIndex,
                         ScriptString* parameter, ScriptString* logText);
    // The same for a problem that names no parameter.
    static void LogError(StateKitFSM* component, FsmState* state, FsmStateAction* action, int32_t actionIndex,
                         ScriptString* logText);
    static bool ActionReportContains(ActionReport* report);
    bool SameAs(ActionReport* other);
    static void Clear();
    static int32_t GetCount() { return get_ActionReportList()->Count(); }
};

class FsmDebugUtility
{
public:
    static void Log(Fsm* machine, const std::string& text, bool withFrame = false);
    static void Log(const std::string& text, bool withFrame = false);
    static void Log(RevazErevav::Object* object, const std::string& text);
};

class DebugUtils
{
public:
    // Raises a plain runtime error when the condition is false. The engine's headers define an
    // Assert macro; the check keeps its name.
#pragma push_macro("Assert")
#undef Assert
    static void Assert(bool condition);
#pragma pop_macro("Assert")
};
}
