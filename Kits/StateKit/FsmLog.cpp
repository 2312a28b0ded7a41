/*
 * Records what each machine does as a list of entries and passes some of them on to the console.
 * The logging methods build an entry with NewEntry, fill in what its kind needs and hand it to
 * AddEntry, the one place where entries are stamped, stored, trimmed and mirrored. Logs, action
 * reports, counters and switches live in KitState(), so the whole process shares them.
 * ActionReport keeps its own list apart from the logs, and the debug utilities write straight to
 * the console.
 */
#include "Kits/StateKit/FsmLog.h"

#include "Kits/StateKit/EngineAccess.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/FsmTime.h"
#include "Kits/StateKit/FsmUtility.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Kits/StateKit/StateKitGlobals.h"
#include "Kits/StateKit/StateKitProcessState.h"

namespace StateWorks::StateKit
{
namespace
{
// Entries dropped at once when a log passes its limit.
constexpr int32_t kLogCutSize = 10000;
}

// Builds the string once and keeps it, so a later change to Time or Text does not show. Read it
// only after AddEntry has stamped Time.
ScriptString* FsmLogEntry::get_TextWithTimecode()
{
    if (textWithTimecode == nullptr)
        textWithTimecode = KitString(FsmTime::FormatTime(Time) + " " + KitText(Text));
    return textWithTimecode;
}

FsmLog::FsmLog(Fsm* machine) : m_Fsm(machine), m_Resized(false)
{
    entries = ScriptNew<KitList<FsmLogEntry*>>();
}

KitList<FsmLog*>* FsmLog::get_Logs()
{
    StateKitProcessState& state = KitState();
    if (state.logs == nullptr)
        state.logs = ScriptNew<KitList<FsmLog*>>();
    return state.logs;
}

// Linear search by machine identity; the first match wins. A miss creates a log and adds it to the
// shared list, so a mere lookup makes the machine appear in get_Logs.
FsmLog* FsmLog::GetLog(Fsm* machine)
{
    if (machine == nullptr)
        return nullptr;
    KitList<FsmLog*>* logs = get_Logs();
    for (int32_t i = 0; i < logs->Count(); ++i)
        if ((*logs)[i]->m_Fsm == machine)
            return (*logs)[i];
    FsmLog* made = ScriptNew<FsmLog>(machine);
    logs->Add(made);
    return made;
}

void FsmLog::ClearLogs()
{
    KitList<FsmLog*>* logs = get_Logs();
    for (int32_t i = 0; i < logs->Count(); ++i)
        (*logs)[i]->Clear();
}

// The switches are process-wide, not per log. AddEntry appends whatever loggingEnabled says, so a
// caller that honours it must test it before logging.
bool FsmLog::get_LoggingEnabled() { return KitState().loggingEnabled; }
void FsmLog::set_LoggingEnabled(bool value) { KitState().loggingEnabled = value; }
bool FsmLog::get_MirrorDebugLog() { return KitState().mirrorDebugLog; }
void FsmLog::set_MirrorDebugLog(bool value) { KitState().mirrorDebugLog = value; }
bool FsmLog::get_EnableDebugFlow() { return KitState().enableDebugFlow; }
void FsmLog::set_EnableDebugFlow(bool value) { KitState().enableDebugFlow = value; }

void FsmLog::Clear()
{
    if (entries != nullptr)
        entries->Clear();
}

// Leaves the shared list first, so GetLog no longer finds this log and makes a new one if asked
// again. AddEntry must not be called on this log afterwards, because it uses entries unchecked.
void FsmLog::OnDestroy()
{
    KitListRemove(get_Logs(), this);
    Clear();
    entries = nullptr;
    m_Fsm = nullptr;
}

void FsmLog::AddEntry(FsmLogEntry* entry)
{
    entry->Time = FsmTime::RealtimeSinceStartup();
    entry->FrameCount = RevazErevav::Time::get_frameCount();
    entries->Add(entry);
    // The cut takes a block rather than one entry, so it runs rarely: the 100001st entry leaves
    // 90001, and the next cut comes 10000 entries later. Entry indices held elsewhere shift at
    // that moment; m_Resized tells readers so.
    if (entries->Count() > MaxLogSize)
    {
        KitListRemoveFirst(entries, kLogCutSize);
        m_Resized = true;
    }
    // Warnings and errors reach the console whatever the mirror switch says. Transition entries
    // never do; LogTransition gives them no text. The remaining kinds follow mirrorDebugLog.
    switch (entry->LogType)
    {
    case FsmLogType::Warning:
        Engine::LogWarning(FormatDarevLogString(KitText(entry->Text)));
        break;
    case FsmLogType::Error:
        Engine::LogError(FormatDarevLogString(KitText(entry->Text)));
        break;
    case FsmLogType::Transition:
        break;
    default:
        if (KitState().mirrorDebugLog)
            Engine::LogInfo(FormatDarevLogString(KitText(entry->Text)));
        break;
    }
}

FsmLogEntry* FsmLog::NewEntry(FsmLogType logType, FsmState* state, ScriptString* text)
{
    auto* entry = ScriptNew<FsmLogEntry>();
    entry->LogType = logType;
    entry->State = state;
    entry->Text = text;
    return entry;
}

void FsmLog::LogStart(FsmState* startState)
{
    AddEntry(NewEntry(FsmLogType::Start, startState, KitString("START")));
}

void FsmLog::LogStop()
{
    AddEntry(NewEntry(FsmLogType::Stop, nullptr, KitString("STOP")));
}

// The sender is taken from the shared current event data, so this must run while the data of this
// very event is still current. fsmEvent is used unchecked and must not be null.
void FsmLog::LogEvent(FsmEvent* fsmEvent, FsmState* state)
{
    FsmLogEntry* entry = NewEntry(FsmLogType::Event, state, KitString("EVENT: " + KitText(fsmEvent->name)));
    entry->SentByState = Fsm::get_EventData()->SentByState;
    entry->Action = Fsm::get_EventData()->SentByAction;
    entry->Event = fsmEvent;
    AddEntry(entry);
}

void FsmLog::LogSendEvent(FsmState* state, FsmEvent* fsmEvent, FsmEventTarget* eventTarget)
{
    if (state == nullptr || fsmEvent == nullptr || fsmEvent->isSystemEvent)
        return;
    FsmLogEntry* entry = NewEntry(FsmLogType::SendEvent, state, KitString("SEND EVENT: " + KitText(fsmEvent->name)));
    entry->Event = fsmEvent;
    // A copy, so the entry keeps the target as it was at the send even if the action changes its
    // own later.
    entry->EventTarget = ScriptNew<FsmEventTarget>(eventTarget);
    AddEntry(entry);
}

void FsmLog::LogTransition(FsmState* state, FsmTransition* transition)
{
    FsmLogEntry* entry = NewEntry(FsmLogType::Transition, state, nullptr);
    entry->Transition = transition;
    AddEntry(entry);
}

void FsmLog::SnapshotVariables(FsmLogEntry* entry, FsmState* state)
{
    // An uninitialized state counts as having no machine and is not asked for one. Both the
    // process switch and the machine's own EnableDebugFlow must be on, because each snapshot
    // builds two new variable sets.
    Fsm* machine = state->get_IsInitialized() ? state->get_Fsm() : nullptr;
    if (!KitState().enableDebugFlow || machine == nullptr || !machine->EnableDebugFlow)
        return;
    entry->FsmVariablesCopy = ScriptNew<FsmVariables>(machine->variables);
    entry->GlobalVariablesCopy = ScriptNew<FsmVariables>(FsmVariables::get_GlobalVariables());
}

void FsmLog::LogEnterState(FsmState* state)
{
    if (state == nullptr)
        return;
    FsmLogEntry* entry = NewEntry(FsmLogType::EnterState, state, KitString("ENTER: " + KitText(state->name)));
    SnapshotVariables(entry, state);
    AddEntry(entry);
}

void FsmLog::LogExitState(FsmState* state)
{
    if (state == nullptr)
        return;
    FsmLogEntry* entry = NewEntry(FsmLogType::ExitState, state, KitString("EXIT: " + KitText(state->name)));
    if (!KitState().applicationIsQuitting)
        SnapshotVariables(entry, state);
    AddEntry(entry);
}

void FsmLog::LogBreak()
{
    FsmState* executing = FsmExecutionStack::ExecutingState();
    // Written directly, so a break shows in the console even with mirroring off.
    Engine::LogInfo("BREAK: " + FormatDarevLogString("Breakpoint"));
    AddEntry(NewEntry(FsmLogType::Break, executing,
                      KitString("BREAK: " + (executing != nullptr ? KitText(executing->name) : std::string()))));
}

void FsmLog::LogAction(FsmLogType logType, ScriptString* text)
{
    // The entry is attributed to the action executing now, so this only works while an action
    // runs; otherwise it reports to the console and adds no entry.
    FsmStateAction* executing = FsmExecutionStack::ExecutingAction();
    if (executing == nullptr)
    {
        Engine::LogError("LogAction: FsmExecutionStack.ExecutingAction == null");
        return;
    }
    FsmLogEntry* entry = NewEntry(
        logType, FsmExecutionStack::ExecutingState(),
        KitString(FsmUtility::StripNamespace(ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(executing))) +
                  " : " + KitText(text)));
    entry->Action = executing;
    AddEntry(entry);
}

void FsmLog::Log(FsmLogType logType, ScriptString* text)
{
    AddEntry(NewEntry(logType, FsmExecutionStack::ExecutingState(), text));
}

// With label L, state Open and text hit the result is "L : Open : hit"; with no executing state it
// is "L : hit". The state is the one executing now, which may belong to another machine than the
// label.
std::string FsmLog::FormatDarevLogString(const std::string& text)
{
    std::string line = KitText(Fsm::GetFullFsmLabel(m_Fsm));
    if (FsmState* executing = FsmExecutionStack::ExecutingState())
        line += " : " + KitText(executing->name);
    return line + " : " + text;
}

KitList<ActionReport*>* ActionReport::get_ActionReportList()
{
    StateKitProcessState& state = KitState();
    if (state.actionReports == nullptr)
        state.actionReports = ScriptNew<KitList<ActionReport*>>();
    return state.actionReports;
}

int32_t ActionReport::get_InfoCount() { return KitState().reportInfoCount; }
int32_t ActionReport::get_ErrorCount() { return KitState().reportErrorCount; }

void ActionReport::Start()
{
    get_ActionReportList()->Clear();
    KitState().reportInfoCount = 0;
    KitState().reportErrorCount = 0;
}

ActionReport* ActionReport::Log(StateKitFSM* component, FsmState* state, FsmStateAction* action, int32_t actionIndex,
                                ScriptString* parameter, ScriptString* logText, bool isError)
{
    if (!kStateKitRunsInEditor)
        return nullptr;
    auto* report = ScriptNew<ActionReport>();
    report->fsm = component;
    report->state = state;
    report->action = action;
    report->actionIndex = actionIndex;
    report->parameter = parameter;
    report->logText = logText;
    report->isError = isError;
    if (ActionReportContains(report))
        return nullptr;
    get_ActionReportList()->Add(report);
    ++KitState().reportInfoCount;
    return report;
}

void ActionReport::LogError(StateKitFSM* component, FsmState* state, FsmStateAction* action, int32_t actionIndex,
                            ScriptString* parameter, ScriptString* logText)
{
    // The console line and the error count do not depend on whether the report was kept. Two
    // identical calls in the editor give one report, an info count of 1 and an error count of 2.
    Log(component, state, action, actionIndex, parameter, logText, true);
    Engine::LogError(FsmUtility::GetPath(state, action) + KitText(logText));
    ++KitState().reportErrorCount;
}

void ActionReport::LogError(StateKitFSM* component, FsmState* state, FsmStateAction* action, int32_t actionIndex,
                            ScriptString* logText)
{
    LogError(component, state, action, actionIndex, KitEmptyString(), logText);
}

bool ActionReport::ActionReportContains(ActionReport* report)
{
    KitList<ActionReport*>* reports = get_ActionReportList();
    for (int32_t i = 0; i < reports->Count(); ++i)
        if ((*reports)[i]->SameAs(report))
            return true;
    return false;
}

// Component and state compare by identity, the two texts by content. The action object is left
// out, so a reloaded action with the same problem at the same index is still a duplicate.
bool ActionReport::SameAs(ActionReport* other)
{
    return fsm == other->fsm && state == other->state && actionIndex == other->actionIndex &&
           KitStringEquals(logText, other->logText) && isError == other->isError &&
           KitStringEquals(parameter, other->parameter);
}

void ActionReport::Clear()
{
    Engine::LogInfo("Clear");
    get_ActionReportList()->Clear();
}

// Adds the object and machine names when there is a game object: "hit" becomes "hit : Door :
// Lock", or "12 : hit : Door : Lock" with the frame number.
void FsmDebugUtility::Log(Fsm* machine, const std::string& text, bool withFrame)
{
    RevazErevav::GameObject* gameObject = machine != nullptr ? machine->get_GameObject() : nullptr;
    if (gameObject != nullptr)
        Log(text + " : " + KitText(gameObject->get_name()) + " : " + KitText(machine->name), withFrame);
    else
        Log(text, withFrame);
}

void FsmDebugUtility::Log(const std::string& text, bool withFrame)
{
    Engine::LogInfo(withFrame ? std::to_string(RevazErevav::Time::get_frameCount()) + " : " + text : text);
}

void FsmDebugUtility::Log(RevazErevav::Object* object, const std::string& text)
{
    Engine::LogInfo(KitText(object->get_name()) + " : " + text);
}

void DebugUtils::Assert(bool condition)
{
    if (!condition)
        ScriptRuntime::RaiseNew("System", "Exception", "");
}

SCRIPT_MEMBERS(FsmLogEntry)
{
    SCRIPT_METHOD(get_TextWithTimecode);
}

SCRIPT_MEMBERS(FsmLog)
{
    SCRIPT_METHOD(get_Logs);
    SCRIPT_METHOD(get_Entries);
    SCRIPT_METHOD(get_Fsm);
    SCRIPT_METHOD(get_Resized);
    SCRIPT_METHOD(GetLog);
    SCRIPT_METHOD(ClearLogs);
    SCRIPT_METHOD(get_LoggingEnabled);
    SCRIPT_METHOD(set_LoggingEnabled);
    SCRIPT_METHOD(Clear);
}

SCRIPT_MEMBERS(ActionReport)
{
    SCRIPT_METHOD(get_ActionReportList);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(GetCount);
}
}

// Members by name, for enumeration parameters and property writes.
SCRIPT_ENUM_MEMBERS(StateWorks::StateKit::FsmLogType)
{
    // A new FsmLogType value needs its line here too, or it cannot be found by name.
    SCRIPT_ENUM_MEMBER(Info);
    SCRIPT_ENUM_MEMBER(Warning);
    SCRIPT_ENUM_MEMBER(Error);
    SCRIPT_ENUM_MEMBER(Event);
    SCRIPT_ENUM_MEMBER(Transition);
    SCRIPT_ENUM_MEMBER(ExitState);
    SCRIPT_ENUM_MEMBER(EnterState);
    SCRIPT_ENUM_MEMBER(Break);
    SCRIPT_ENUM_MEMBER(SendEvent);
    SCRIPT_ENUM_MEMBER(Start);
    SCRIPT_ENUM_MEMBER(Stop);
}
