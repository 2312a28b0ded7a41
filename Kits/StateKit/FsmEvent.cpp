/*
 * Keeps one process-wide list of events and resolves names to the objects in it, so that events
 * can be told apart by pointer. The list is built on first use: it is filled from the system
 * table, then from the global names held by StateKitGlobals. Constructing an event by name
 * registers it unless the name is already listed, while copying an event leaves the list alone.
 * Global status lives in two places, as a name in StateKitGlobals and as a flag on the event, and
 * set_IsGlobal changes both.
 */
#include "Kits/StateKit/FsmEvent.h"

#include "Kits/StateKit/EngineAccess.h"
#include "Kits/StateKit/StateKitGlobals.h"
#include "Kits/StateKit/StateKitProcessState.h"

namespace StateWorks::StateKit
{
namespace
{
struct SystemEventRow
{
    const char* name;
    const char* category;
};

// Row order must match the SystemEvent enumerators, because AddSystemEvents stores row i in slot i
// and System reads the slot by enumerator value. "BECAME INVISIBLE" is row 0, so it is the event
// returned for enumerator value 0.
constexpr SystemEventRow kSystemEventRows[] = {
    {"BECAME INVISIBLE", "System Events"},
    {"BECAME VISIBLE", "System Events"},
    {"COLLISION ENTER", "System Events"},
    {"COLLISION EXIT", "System Events"},
    {"COLLISION STAY", "System Events"},
    {"CONTROLLER COLLIDER HIT", "System Events"},
    {"FINISHED", "System Events"},
    {"LEVEL LOADED", "System Events"},
    {"MOUSE DOWN", "System Events"},
    {"MOUSE DRAG", "System Events"},
    {"MOUSE ENTER", "System Events"},
    {"MOUSE EXIT", "System Events"},
    {"MOUSE OVER", "System Events"},
    {"MOUSE UP", "System Events"},
    {"TRIGGER ENTER", "System Events"},
    {"TRIGGER EXIT", "System Events"},
    {"TRIGGER STAY", "System Events"},
    {"PLAYER CONNECTED", "Network Events"},
    {"SERVER INITIALIZED", "Network Events"},
    {"CONNECTED TO SERVER", "Network Events"},
    {"PLAYER DISCONNECTED", "Network Events"},
    {"DISCONNECTED FROM SERVER", "Network Events"},
    {"FAILED TO CONNECT", "Network Events"},
    {"FAILED TO CONNECT TO MASTER SERVER", "Network Events"},
    {"MASTER SERVER EVENT", "Network Events"},
    {"NETWORK INSTANTIATE", "Network Events"},
    {"APPLICATION FOCUS", "System Events"},
    {"APPLICATION PAUSE", "System Events"},
    {"APPLICATION QUIT", "System Events"},
};
// Catches a missing or surplus row, but not two rows in the wrong order.
static_assert(std::size(kSystemEventRows) == static_cast<size_t>(SystemEvent::Count));

bool GlobalEventNamesContain(ScriptString* eventName)
{
    KitList<ScriptString*>* names = FsmEvent::get_globalEvents();
    for (int32_t i = 0; i < names->Count(); ++i)
        if (KitStringEquals((*names)[i], eventName))
            return true;
    return false;
}
}

// With a name already listed, the new object stays outside the list and lookups go on returning
// the earlier one. A null or empty name never counts as listed, so such an event is added each
// time.
FsmEvent::FsmEvent(ScriptString* eventName) : name(eventName), isSystemEvent(false), isGlobal(false), m_Path(nullptr)
{
    KitList<FsmEvent*>* registry = get_EventList();
    if (!EventListContainsEvent(registry, eventName))
        registry->Add(this);
}

// The copy is not registered and its path stays null. A copy of a system event keeps the flag but
// is a different object from the one System returns, so the pointer tests below answer false for
// it.
FsmEvent::FsmEvent(FsmEvent* source) : name(nullptr), isSystemEvent(false), isGlobal(false), m_Path(nullptr)
{
    name = source->name;
    isSystemEvent = source->isSystemEvent;
    isGlobal = source->isGlobal;
}

void FsmEvent::set_IsGlobal(bool value)
{
    KitList<ScriptString*>* names = get_globalEvents();
    if (value)
    {
        // Checked first so that setting the flag twice does not list the name twice.
        if (!GlobalEventNamesContain(name))
            names->Add(name);
    }
    else
    {
        for (int32_t i = 0; i < names->Count(); ++i)
            if (KitStringEquals((*names)[i], name))
            {
                KitListRemoveAt(names, i);
                // The removal shifts later names down, so the loop must not carry on with this
                // index.
                break;
            }
    }
    isGlobal = value;
}

bool FsmEvent::get_IsMouseEvent() const
{
    for (SystemEvent mouse : {SystemEvent::MouseDown, SystemEvent::MouseDrag, SystemEvent::MouseEnter,
                              SystemEvent::MouseExit, SystemEvent::MouseOver, SystemEvent::MouseUp})
        if (this == System(mouse))
            return true;
    return false;
}

bool FsmEvent::get_IsApplicationEvent() const
{
    return this == System(SystemEvent::ApplicationFocus) || this == System(SystemEvent::ApplicationPause);
}

// System events sort ahead of the rest, and names decide only within each group: the system event
// "TRIGGER STAY" comes before a user event "ATTACK". The other event must not be null.
int32_t FsmEvent::CompareTo(FsmEvent* other)
{
    if (isSystemEvent && !other->isSystemEvent)
        return -1;
    if (other->isSystemEvent && !isSystemEvent)
        return 1;
    return KitStringCompare(name, other->name);
}

KitList<FsmEvent*>* FsmEvent::get_EventList()
{
    StateKitProcessState& state = KitState();
    if (state.eventList == nullptr)
    {
        // Stored before filling: the events made next register in it.
        state.eventList = ScriptNew<KitList<FsmEvent*>>();
        // System events go in first, so an equal global name cannot take their place in the list.
        AddSystemEvents();
        AddGlobalEvents();
    }
    return state.eventList;
}

StateKitGlobals* FsmEvent::get_GlobalsComponent()
{
    return StateKitGlobals::Instance();
}

KitList<ScriptString*>* FsmEvent::get_globalEvents()
{
    return StateKitGlobals::Instance()->events;
}

FsmEvent* FsmEvent::FindEvent(ScriptString* eventName)
{
    KitList<FsmEvent*>* registry = get_EventList();
    for (int32_t i = 0; i < registry->Count(); ++i)
        if (KitStringEquals((*registry)[i]->name, eventName))
            return (*registry)[i];
    return nullptr;
}

// The player is always in play mode, so the registered objects themselves are returned.
FsmEvent* FsmEvent::GetFsmEvent(ScriptString* eventName)
{
    if (FsmEvent* found = FindEvent(eventName))
        return found;
    // The constructor registers the new event, so the next request for this name finds the same
    // object.
    return ScriptNew<FsmEvent>(eventName);
}

// Swaps an event loaded with a machine for the registered one of the same name. If there is none,
// the stored object itself is registered and becomes the one that later lookups return.
FsmEvent* FsmEvent::GetFsmEvent(FsmEvent* storedEvent)
{
    if (storedEvent == nullptr)
        return nullptr;
    if (FsmEvent* found = FindEvent(storedEvent->name))
    {
        // Either source can make the registered event global; a stored event that is not global
        // never clears the flag.
        if (storedEvent->isGlobal || IsEventGlobal(storedEvent->name))
            found->set_IsGlobal(true);
        return found;
    }
    if (storedEvent->isSystemEvent)
        Engine::LogError("Missing System Event: " + KitText(storedEvent->name));
    return AddFsmEvent(storedEvent);
}

bool FsmEvent::IsEventGlobal(ScriptString* eventName)
{
    return GlobalEventNamesContain(eventName);
}

bool FsmEvent::EventListContainsEvent(KitList<FsmEvent*>* list, ScriptString* eventName)
{
    if (list == nullptr || KitIsNullOrEmpty(eventName))
        return false;
    for (int32_t i = 0; i < list->Count(); ++i)
        if ((*list)[i] != nullptr && KitStringEquals((*list)[i]->name, eventName))
            return true;
    return false;
}

// Adds without looking for a duplicate name; GetFsmEvent calls it only after FindEvent has failed.
FsmEvent* FsmEvent::AddFsmEvent(FsmEvent* fsmEvent)
{
    get_EventList()->Add(fsmEvent);
    return fsmEvent;
}

FsmEvent* FsmEvent::AddSystemEvent(ScriptString* eventName, ScriptString* category)
{
    FsmEvent* added = ScriptNew<FsmEvent>(eventName);
    added->isSystemEvent = true;
    // The category becomes a path prefix: "System Events" gives "System Events/".
    added->m_Path = KitIsNullOrEmpty(category) ? KitEmptyString() : KitString(KitText(category) + "/");
    return added;
}

void FsmEvent::AddSystemEvents()
{
    StateKitProcessState& state = KitState();
    for (size_t i = 0; i < std::size(kSystemEventRows); ++i)
        state.systemEvents[i] = AddSystemEvent(KitString(kSystemEventRows[i].name),
                                               KitString(kSystemEventRows[i].category));
}

void FsmEvent::AddGlobalEvents()
{
    KitList<ScriptString*>* names = get_globalEvents();
    for (int32_t i = 0; i < names->Count(); ++i)
        ScriptNew<FsmEvent>((*names)[i])->isGlobal = true;
}

void FsmEvent::RemoveEventFromEventList(FsmEvent* fsmEvent)
{
    if (fsmEvent->isSystemEvent)
        Engine::LogError("RemoveEventFromEventList: Trying to delete System Event: " + KitText(fsmEvent->name));
    KitListRemove(get_EventList(), fsmEvent);
}

// Refreshes each global flag from the stored names and keeps the first event of each name, so A,
// B, A becomes A, B. The result is a new list, so a list pointer obtained earlier no longer
// follows the registry.
void FsmEvent::SanityCheckEventList()
{
    KitList<FsmEvent*>* registry = get_EventList();
    KitList<FsmEvent*>* kept = ScriptNew<KitList<FsmEvent*>>();
    for (int32_t i = 0; i < registry->Count(); ++i)
    {
        FsmEvent* registered = (*registry)[i];
        registered->isGlobal = IsEventGlobal(registered->name);
        if (!EventListContainsEvent(kept, registered->name))
            kept->Add(registered);
    }
    KitState().eventList = kept;
}

FsmEvent* FsmEvent::System(SystemEvent which)
{
    // Called for its effect: the first call fills the slots read below.
    get_EventList();
    return KitState().systemEvents[static_cast<int32_t>(which)];
}

SCRIPT_MEMBERS(FsmEvent)
{
    builder.Serializable().Interface<INameable>();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(isSystemEvent);
    SCRIPT_FIELD(isGlobal);
    SCRIPT_METHOD(get_Name);
    SCRIPT_METHOD(get_IsGlobal);
    SCRIPT_METHOD(set_IsGlobal);
    SCRIPT_METHOD(get_Path);
    SCRIPT_METHOD(get_IsMouseEvent);
    SCRIPT_METHOD(get_IsApplicationEvent);
    SCRIPT_METHOD(CompareTo);
    SCRIPT_METHOD(get_EventList);
    // The cast picks the overload taking a name, since GetFsmEvent alone would be ambiguous.
    builder.Method<static_cast<FsmEvent* (*)(ScriptString*)>(&FsmEvent::GetFsmEvent)>("GetFsmEvent");
    SCRIPT_METHOD(FindEvent);
    SCRIPT_METHOD(get_Finished);
}
}
