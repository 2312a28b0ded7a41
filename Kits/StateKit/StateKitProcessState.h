// Every process-wide member of the state-machine runtime in one record: the event registry,
// the globals, the current event data, the execution stack, the component registry, the break
// and step flags, the logs and action reports, the clock, the action loader's context and the
// type cache. Main thread only, unguarded. Tests reset it between cases.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Kits/StateKit/KitLists.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace StateWorks::StateKit
{
class ActionReport;
class Fsm;
class FsmEvent;
class FsmEventData;
class FsmEventTarget;
class FsmLog;
class FsmState;
class FsmStateAction;
class StateKitFSM;
class StateKitGlobals;
class StateKitGUI;

// The state labels' GUI component and what the GUI actions hand it (StateKitGUI.h).
struct StateKitGUIState
{
    StateKitGUI* instance = nullptr;
    // The machine an editing tool selected; a destroyed machine lets go of it.
    Fsm* selectedFSM = nullptr;
    // Working copies of the component registry, rebuilt every pass.
    KitList<StateKitFSM*>* fsmList = nullptr;
    KitList<StateKitFSM*>* sortedFsmList = nullptr;
    RevazErevav::GUIContent* labelContent = nullptr;
    // The game object labelled last, and how many labels it has in this pass.
    RevazErevav::GameObject* labelGameObject = nullptr;
    float fsmLabelIndex = 0.0f;
    RevazErevav::GUISkin* guiSkin = nullptr;
    RevazErevav::Color guiColor{1.0f, 1.0f, 1.0f, 1.0f};
    RevazErevav::Color guiBackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    RevazErevav::Color guiContentColor{1.0f, 1.0f, 1.0f, 1.0f};
    RevazErevav::Matrix4x4 guiMatrix = RevazErevav::Matrix4x4::get_identity();
    RevazErevav::Texture* mouseCursor = nullptr;
    bool lockCursor = false;
    bool hideCursor = false;
    // Made on first use.
    RevazErevav::GUIStyle* stateLabelStyle = nullptr;
    RevazErevav::ObjectRef<RevazErevav::Texture2D> stateLabelBackground;
};

// Which reading rule of the loader a declared parameter type takes (ActionDataFields.cpp).
enum class ParamReader : uint8_t;

// One field of a class as the loader reads it by position.
struct ActionFieldReader
{
    const char* name;
    ScriptClass* type;
    int32_t offset;
    ParamReader reader;
};

// What the loader and the writer need of one class, worked out once.
struct ActionClassInfo
{
    std::vector<ScriptField*> fields;
    std::vector<ActionFieldReader> readers;
    int32_t hashCode = 0;
    bool hashCodeKnown = false;
    bool readersKnown = false;
};

// The kit runs inside the player: never in an editor, always playing.
inline constexpr bool kStateKitRunsInEditor = false;

struct StateKitProcessState
{
    // Event registry (absent until first requested) and its system events.
    KitList<FsmEvent*>* eventList = nullptr;
    FsmEvent* systemEvents[29] = {};
    // Globals.
    StateKitGlobals* globals = nullptr;
    bool globalVariablesSynced = false;
    // The data of the event being processed, and the default target.
    FsmEventData* eventData = nullptr;
    FsmEventTarget* targetSelf = nullptr;
    // Execution stack: machines in push order.
    ScriptArrayOf<Fsm*>* executionStack = nullptr;
    int32_t executionStackCount = 0;
    int32_t maxStackCount = 0;
    // Component registry: every enabled state-machine component, in the order enabled.
    KitList<StateKitFSM*>* fsmList = nullptr;
    // Copies of the registry that walks in progress hold, one per nesting level, reused.
    static constexpr int32_t kReusedSnapshotLevels = 32;
    ScriptArrayOf<StateKitFSM*>* registrySnapshots[kReusedSnapshotLevels] = {};
    FsmEventData* snapshotSenders[kReusedSnapshotLevels] = {};
    int32_t registrySnapshotDepth = 0;
    bool applicationIsQuitting = false;
    bool drawGizmos = false;
    // Breaks and stepping.
    bool breakpointsEnabled = false;
    bool hitBreakpoint = false;
    bool isBreak = false;
    bool isErrorBreak = false;
    bool stepToStateChange = false;
    Fsm* breakAtFsm = nullptr;
    FsmState* breakAtState = nullptr;
    Fsm* stepFsm = nullptr;
    ScriptString* lastError = nullptr;
    RevazErevav::GameObject* lastClickedObject = nullptr;
    // Logs and action reports.
    KitList<FsmLog*>* logs = nullptr;
    bool loggingEnabled = true;
    bool mirrorDebugLog = false;
    bool enableDebugFlow = false;
    KitList<ActionReport*>* actionReports = nullptr;
    int32_t reportInfoCount = 0;
    int32_t reportErrorCount = 0;
    // The action helpers: the white texture and the mouse pick of the frame (frame number as a
    // float, distance and layer mask of the last pick).
    RevazErevav::ObjectRef<RevazErevav::Texture2D> whiteTexture;
    RevazErevav::RaycastHit mousePickInfo = {};
    float mousePickRaycastTime = 0.0f;
    float mousePickDistanceUsed = 0.0f;
    int32_t mousePickLayerMaskUsed = 0;
    // The clock.
    bool firstUpdateHasHappened = false;
    float totalEditorPlayerPausedTime = 0.0f;
    float realtimeLastUpdate = 0.0f;
    int32_t frameCountLastUpdate = 0;
    // The action loader's context.
    Fsm* currentFsm = nullptr;
    FsmState* currentState = nullptr;
    FsmStateAction* currentAction = nullptr;
    int32_t currentActionIndex = 0;
    // The name of the field being loaded (runtime metadata); made a string only for a report.
    const char* currentParameter = nullptr;
    bool resaveActionData = false;
    // The machine whose variables decoded parameter names refer to.
    Fsm* utilityCurrentFsm = nullptr;
    // Per class: its parameter fields in field order, its structure hash and how each field is
    // read, each worked out on first use. Entries never move, so the last one found is kept.
    std::unordered_map<ScriptClass*, ActionClassInfo> actionClassLookup;
    ScriptClass* lastClassInfoType = nullptr;
    ActionClassInfo* lastClassInfo = nullptr;
    // How a parameter of a declared type is read, per type (array elements, class members).
    std::unordered_map<ScriptClass*, ParamReader> paramReaderLookup;
    // Type lookups by full name (misses kept as none, and searched again).
    std::unordered_map<std::string, ScriptClass*> typeLookup;
    // The last class name found and the action class it names (none when that class is not one
    // an action can be made of): a state's actions mostly repeat their neighbours' names, which
    // then need no text conversion. Found names only, like typeLookup's.
    ScriptString* lastActionTypeName = nullptr;
    ScriptClass* lastActionType = nullptr;
    StateKitGUIState gui;
};

// Static data: the collector scans it, so the script objects held here stay alive.
inline StateKitProcessState g_StateKitProcessState;

inline StateKitProcessState& KitState()
{
    return g_StateKitProcessState;
}
// Back to the state of a fresh process.
void ResetStateKitProcessState();
}
