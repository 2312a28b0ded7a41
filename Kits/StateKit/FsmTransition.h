// FsmTransition: a state's (or a machine's global) way out: the event that fires it and the name
// of the state it leads to, with the authoring tool's drawing options.
#pragma once

#include "Kits/StateKit/KitAssembly.h"
#include "ScriptEngine/EngineAssembly.h"

namespace StateWorks::StateKit
{
enum class CustomLinkStyle : uint8_t
{
    Default = 0,
    Bezier = 1,
    Circuit = 2
};

enum class CustomLinkConstraint : uint8_t
{
    None = 0,
    LockLeft = 1,
    LockRight = 2
};
}
SCRIPT_ENUM(StateWorks::StateKit::CustomLinkStyle, kStateKitAssemblyName, "StateWorks.StateKit", "CustomLinkStyle");
SCRIPT_ENUM(StateWorks::StateKit::CustomLinkConstraint, kStateKitAssemblyName, "StateWorks.StateKit",
            "CustomLinkConstraint");

namespace StateWorks::StateKit
{
class FsmEvent;

class FsmTransition : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FsmTransition, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit",
                                   "FsmTransition")
public:
    FsmTransition() = default;
    // The five fields; the event object is shared.
    explicit FsmTransition(FsmTransition* source);

    FsmEvent* fsmEvent;
    ScriptString* toState;
    CustomLinkStyle linkStyle;
    CustomLinkConstraint linkConstraint;
    uint8_t colorIndex;

    FsmEvent* get_FsmEvent() const { return fsmEvent; }
    void set_FsmEvent(FsmEvent* value) { fsmEvent = value; }
    ScriptString* get_ToState() const { return toState; }
    void set_ToState(ScriptString* value) { toState = value; }
    int32_t get_ColorIndex() const { return colorIndex; }
    // Clamped to the colour table, 0 .. 7.
    void set_ColorIndex(int32_t value);
    // "" for no event or an unnamed one.
    ScriptString* get_EventName() const;
    // Same target and same event name.
    bool Equals(FsmTransition* other);
};
}
