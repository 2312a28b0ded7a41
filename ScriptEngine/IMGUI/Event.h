// The GUI event scripts read: a view of the engine record behind m_Ptr (its type, filtered by
// the GUI state, its mouse, key and command fields), the one master event the engine refills for
// every GUI event it dispatches, and the input queue popped into an event of a script's own.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
enum class EventType : int32_t
{
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDrag = 3,
    KeyDown = 4,
    KeyUp = 5,
    ScrollWheel = 6,
    Repaint = 7,
    Layout = 8,
    DragUpdated = 9,
    DragPerform = 10,
    Ignore = 11,
    Used = 12,
    ValidateCommand = 13,
    ExecuteCommand = 14,
    DragExited = 15,
    ContextClick = 16,
    mouseDown = 0,
    mouseUp = 1,
    mouseMove = 2,
    mouseDrag = 3,
    keyDown = 4,
    keyUp = 5,
    scrollWheel = 6,
    repaint = 7,
    layout = 8,
    dragUpdated = 9,
    dragPerform = 10,
    ignore = 11,
    used = 12,
};

enum class EventModifiers : int32_t
{
    None = 0,
    Shift = 1,
    Control = 2,
    Alt = 4,
    Command = 8,
    Numeric = 16,
    CapsLock = 32,
    FunctionKey = 64,
};

class Event : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Event, ScriptObject, kEngineAssemblyName, "RevazErevav", "Event")
public:
    // Makes and owns a record of type Ignore, everything else zero.
    Event();

    static Event* get_current() { return s_Current; }

    EventType get_rawType();
    EventType get_type();
    EventType GetTypeForControl(int32_t controlID);
    Vector2 get_mousePosition();
    Vector2 get_delta();
    EventModifiers get_modifiers();
    char16_t get_character();
    ScriptString* get_commandName();
    KeyCode get_keyCode();
    void Use();
    bool get_isKey();
    bool get_isMouse();

    static void Internal_SetNativeEvent(void* ptr);
    // Called by the engine at the start of every GUI event it dispatches.
    static void Internal_MakeMasterEventCurrent();
    // False, with outEvent untouched, when the input queue is empty.
    static bool PopEvent(Event* outEvent);

    int32_t GetHashCode();
    bool Equals(ScriptObject* other);
    ScriptString* ToString();

    void* m_Ptr;
    static inline Event* s_Current = nullptr;
    static inline Event* s_MasterEvent = nullptr;

private:
    void Init();
    void Cleanup();
    static void Finalize(ScriptObject* object);
};

// The names scripts see for the event enumerations and key codes (a value without a name prints
// as its number; modifier sets join their names with ", ").
std::string EventTypeName(EventType type);
std::string EventModifiersName(EventModifiers modifiers);
std::string KeyCodeName(KeyCode code);
}

SCRIPT_ENUM(RevazErevav::EventType, kEngineAssemblyName, "RevazErevav", "EventType");
SCRIPT_ENUM(RevazErevav::EventModifiers, kEngineAssemblyName, "RevazErevav", "EventModifiers");
