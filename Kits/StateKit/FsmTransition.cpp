/*
 * Copies, edits and compares a link from one state to another, and lists its members and its two
 * drawing enumerations by name for the script runtime. Comparison reads the event through
 * get_EventName, so a missing event and an unnamed one count as the same. The target is held as a
 * state name, not a pointer, and nothing here checks that such a state exists.
 */
#include "Kits/StateKit/FsmTransition.h"

#include "Kits/StateKit/FsmEvent.h"

namespace StateWorks::StateKit
{
namespace
{
// The last index of the machine's colour table.
constexpr int32_t kLastStateColorIndex = 7;
}

FsmTransition::FsmTransition(FsmTransition* source)
    : fsmEvent(source->fsmEvent), toState(source->toState), linkStyle(source->linkStyle),
      linkConstraint(source->linkConstraint), colorIndex(source->colorIndex)
{
}

void FsmTransition::set_ColorIndex(int32_t value)
{
    // The clamp works on the signed value before it is narrowed: 9 is stored as 7 and -3 as 0,
    // where a bare cast would make 253 of -3.
    colorIndex = static_cast<uint8_t>(value < 0 ? 0 : value > kLastStateColorIndex ? kLastStateColorIndex : value);
}

ScriptString* FsmTransition::get_EventName() const
{
    return FsmEvent::IsNullOrEmpty(fsmEvent) ? KitEmptyString() : fsmEvent->name;
}

bool FsmTransition::Equals(FsmTransition* other)
{
    if (other == nullptr)
        return false;
    if (other == this)
        return true;
    // Link style, constraint and colour take no part in equality.
    return KitStringEquals(toState, other->toState) && KitStringEquals(get_EventName(), other->get_EventName());
}

SCRIPT_MEMBERS(FsmTransition)
{
    builder.Serializable();
    SCRIPT_FIELD(fsmEvent);
    SCRIPT_FIELD(toState);
    SCRIPT_FIELD(linkStyle);
    SCRIPT_FIELD(linkConstraint);
    SCRIPT_FIELD(colorIndex);
    SCRIPT_METHOD(get_FsmEvent);
    SCRIPT_METHOD(set_FsmEvent);
    SCRIPT_METHOD(get_ToState);
    SCRIPT_METHOD(set_ToState);
    SCRIPT_METHOD(get_ColorIndex);
    SCRIPT_METHOD(set_ColorIndex);
    SCRIPT_METHOD(get_EventName);
    SCRIPT_METHOD(Equals);
}
}

// Members by name, for enumeration parameters and property writes.
SCRIPT_ENUM_MEMBERS(StateWorks::StateKit::CustomLinkStyle)
{
    SCRIPT_ENUM_MEMBER(Default);
    SCRIPT_ENUM_MEMBER(Bezier);
    SCRIPT_ENUM_MEMBER(Circuit);
}

SCRIPT_ENUM_MEMBERS(StateWorks::StateKit::CustomLinkConstraint)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(LockLeft);
    SCRIPT_ENUM_MEMBER(LockRight);
}
