// FsmEvent and the process-wide event registry: one registered event per name, the 29 system
// events first, then the global events. After a machine resolves its stored events they are
// compared by identity.
#pragma once

#include "Kits/StateKit/KitAssembly.h"
#include "Kits/StateKit/KitLists.h"
#include "Kits/StateKit/NamedVariable.h"
#include "ScriptEngine/EngineAssembly.h"

namespace StateWorks::StateKit
{
class StateKitGlobals;

// The system events in the registry's order of creation.
enum class SystemEvent : int32_t
{
    BecameInvisible,
    BecameVisible,
    CollisionEnter,
    CollisionExit,
    CollisionStay,
    ControllerColliderHit,
    Finished,
    LevelLoaded,
    MouseDown,
    MouseDrag,
    MouseEnter,
    MouseExit,
    MouseOver,
    MouseUp,
    TriggerEnter,
    TriggerExit,
    TriggerStay,
    PlayerConnected,
    ServerInitialized,
    ConnectedToServer,
    PlayerDisconnected,
    DisconnectedFromServer,
    FailedToConnect,
    FailedToConnectToMasterServer,
    MasterServerEvent,
    NetworkInstantiate,
    ApplicationFocus,
    ApplicationPause,
    ApplicationQuit,
    Count
};

class FsmEvent : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FsmEvent, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit", "FsmEvent")
public:
    FsmEvent() = default;
    // Registers the new event unless the registry already holds one of that name (an empty
    // name always registers).
    explicit FsmEvent(ScriptString* eventName);
    // Copies name and flags (not the path); never registers.
    explicit FsmEvent(FsmEvent* source);

    ScriptString* name;
    bool isSystemEvent;
    bool isGlobal;

    ScriptString* get_Name() const { return name; }
    void set_Name(ScriptString* value) { name = value; }
    bool get_IsSystemEvent() const { return isSystemEvent; }
    bool get_IsGlobal() const { return isGlobal; }
    // Keeps the globals' list of event names in step.
    void set_IsGlobal(bool value);
    ScriptString* get_Path() const { return m_Path; }
    void set_Path(ScriptString* value) { m_Path = value; }
    bool get_IsMouseEvent() const;
    bool get_IsApplicationEvent() const;
    // System events first, then ordinal order of the names.
    int32_t CompareTo(FsmEvent* other);

    // The registry, created and filled on first request.
    static KitList<FsmEvent*>* get_EventList();
    static StateKitGlobals* get_GlobalsComponent();
    static KitList<ScriptString*>* get_globalEvents();
    // The registered event of that name, created and registered when missing.
    static FsmEvent* GetFsmEvent(ScriptString* eventName);
    static FsmEvent* GetFsmEvent(const char* eventName) { return GetFsmEvent(KitString(eventName)); }
    // The registered event of the stored event's name, else the stored event registered.
    static FsmEvent* GetFsmEvent(FsmEvent* storedEvent);
    static FsmEvent* FindEvent(ScriptString* eventName);
    static bool EventListContains(ScriptString* eventName) { return FindEvent(eventName) != nullptr; }
    static bool IsEventGlobal(ScriptString* eventName);
    static bool EventListContainsEvent(KitList<FsmEvent*>* list, ScriptString* eventName);
    static FsmEvent* AddFsmEvent(FsmEvent* fsmEvent);
    static FsmEvent* AddSystemEvent(ScriptString* eventName, ScriptString* category);
    static void AddSystemEvents();
    static void AddGlobalEvents();
    static void RemoveEventFromEventList(FsmEvent* fsmEvent);
    static void SanityCheckEventList();
    static bool IsNullOrEmpty(const FsmEvent* fsmEvent) { return fsmEvent == nullptr || KitIsNullOrEmpty(fsmEvent->name); }

    // The registered system event (creating the registry when needed).
    static FsmEvent* System(SystemEvent which);
    static FsmEvent* get_Finished() { return System(SystemEvent::Finished); }

private:
    // Not stored: the menu category of a system event ("System Events/").
    ScriptString* m_Path;
};
}
