/*
 * Implements the actions that write, take apart, rebuild and compare variables. On entry each does
 * its work once and finishes unless everyFrame is set; the update method repeats the same work.
 * Parameters are read again on each run, so changes made between frames are picked up. Where a
 * value can be set in part, None leaves that component as it is and the whole value is written
 * back at the end. The two tests store their result before they send an event.
 */
#include "Kits/StateActions/Values/SetValueActions.h"

#include <cmath>

namespace StateWorks::StateKit::Actions
{
// These six get their bodies from the SetValueCopy template in the header.
STATE_ACTION_INSTANCE(SetBoolValue);
STATE_ACTION_INSTANCE(SetFloatValue);
STATE_ACTION_INSTANCE(SetIntValue);
STATE_ACTION_INSTANCE(SetObjectValue);
STATE_ACTION_INSTANCE(SetRectValue);
STATE_ACTION_INSTANCE(SetStringValue);

void SetColorValue::Reset()
{
    colorVariable = nullptr;
    color = nullptr;
    everyFrame = false;
}

void SetColorValue::OnEnter()
{
    DoSetColorValue();
    if (!everyFrame)
        Finish();
}

void SetColorValue::DoSetColorValue()
{
    // Without a destination the run does nothing, and OnEnter still finishes as usual.
    if (colorVariable != nullptr)
        WriteValue(colorVariable, ReadValue(color));
}

void SetIntFromFloat::Reset()
{
    intVariable = nullptr;
    floatValue = nullptr;
    everyFrame = false;
}

void SetIntFromFloat::OnEnter()
{
    // Entry goes through the per-frame path, so the integer is already set on entry whether or not
    // the action goes on.
    OnUpdate();
    if (!everyFrame)
        Finish();
}

void SetIntFromFloat::OnUpdate()
{
    // The fraction is dropped before the conversion: 2.9 gives 2 and -2.9 gives -2, where rounding
    // down would give -3.
    WriteValue(intVariable, SaturatingInt32(std::trunc(ReadValue(floatValue))));
}

void RectContains::Reset()
{
    rectangle = NoneParameter<FsmRect>();
    point = NoneParameter<FsmVector3>();
    // None leaves the point's own coordinates in force; a default of zero would pin the test to
    // the origin.
    x = NoneParameter<FsmFloat>();
    y = NoneParameter<FsmFloat>();
    trueEvent = nullptr;
    falseEvent = nullptr;
    storeResult = nullptr;
    everyFrame = false;
}

void RectContains::OnEnter()
{
    DoRectContains();
    if (!everyFrame)
        Finish();
}

void RectContains::DoRectContains()
{
    // Without a rectangle there is no answer: nothing is stored and no event is sent, not even
    // falseEvent.
    if (rectangle == nullptr || rectangle->get_IsNone())
        return;
    const RevazErevav::Rect area = rectangle->value;
    // The point is the base and x and y each override their own axis: point (3, 4) with x at 7 and
    // y at None tests (7, 4).
    RevazErevav::Vector3 at = ReadValue(point);
    if (!IsNone(x))
        at.x = ReadValue(x);
    if (!IsNone(y))
        at.y = ReadValue(y);
    // With x 0 and width 10, 0 is inside and 10 is not, so two rectangles sharing an edge do not
    // both claim it. A width or height of zero or less contains no point.
    const bool inside = at.x >= area.get_x() && at.x < area.get_x() + area.get_width() && at.y >= area.get_y() &&
                        at.y < area.get_y() + area.get_height();
    if (storeResult != nullptr)
        WriteValue(storeResult, inside);
    // Sent after the store, so a state entered through the event can already read the result. With
    // everyFrame it is sent on every completed test, not only when the answer changes.
    SendToOwnMachine(this, inside ? trueEvent : falseEvent);
}

void GetRectFields::Reset()
{
    rectVariable = nullptr;
    storeX = nullptr;
    storeY = nullptr;
    storeWidth = nullptr;
    storeHeight = nullptr;
    everyFrame = false;
}

void GetRectFields::OnEnter()
{
    DoGetRectFields();
    if (!everyFrame)
        Finish();
}

void GetRectFields::DoGetRectFields()
{
    // The four stores keep their earlier values when there is no rectangle to read.
    if (rectVariable == nullptr || rectVariable->get_IsNone())
        return;
    const RevazErevav::Rect area = rectVariable->value;
    WriteValue(storeX, area.get_x());
    WriteValue(storeY, area.get_y());
    WriteValue(storeWidth, area.get_width());
    WriteValue(storeHeight, area.get_height());
}

void SetRectFields::Reset()
{
    rectVariable = nullptr;
    // None marks a field as untouched, so a reset action changes no side until one is filled in.
    x = NoneParameter<FsmFloat>();
    y = NoneParameter<FsmFloat>();
    width = NoneParameter<FsmFloat>();
    height = NoneParameter<FsmFloat>();
    everyFrame = false;
}

void SetRectFields::OnEnter()
{
    DoSetRectFields();
    if (!everyFrame)
        Finish();
}

void SetRectFields::DoSetRectFields()
{
    // A partial edit needs an existing rectangle to start from, so a variable that is None is not
    // filled in here.
    if (rectVariable == nullptr || rectVariable->get_IsNone())
        return;
    // Edited as a copy and written back once: from 1, 2, 10, 5 with only width set to 20, the
    // variable receives 1, 2, 20, 5.
    RevazErevav::Rect area = rectVariable->value;
    // Moving x or y keeps the size.
    if (!IsNone(x))
        area.set_x(ReadValue(x));
    if (!IsNone(y))
        area.set_y(ReadValue(y));
    if (!IsNone(width))
        area.set_width(ReadValue(width));
    if (!IsNone(height))
        area.set_height(ReadValue(height));
    WriteValue(rectVariable, area);
}

void GetColorRGBA::Reset()
{
    color = nullptr;
    storeRed = nullptr;
    storeGreen = nullptr;
    storeBlue = nullptr;
    storeAlpha = nullptr;
    everyFrame = false;
}

void GetColorRGBA::OnEnter()
{
    DoGetColorRGBA();
    if (!everyFrame)
        Finish();
}

void GetColorRGBA::DoGetColorRGBA()
{
    // As in GetRectFields, no colour means no store is written.
    if (color == nullptr || color->get_IsNone())
        return;
    const RevazErevav::Color value = color->value;
    WriteValue(storeRed, value.r);
    WriteValue(storeGreen, value.g);
    WriteValue(storeBlue, value.b);
    WriteValue(storeAlpha, value.a);
}

void SetColorRGBA::Reset()
{
    colorVariable = nullptr;
    // Opaque black, given as real values and not as None: unlike a reset SetRectFields, a reset
    // action overwrites all four channels.
    red = FsmFloat::op_Implicit(0.0f);
    green = FsmFloat::op_Implicit(0.0f);
    blue = FsmFloat::op_Implicit(0.0f);
    alpha = FsmFloat::op_Implicit(1.0f);
    everyFrame = false;
}

void SetColorRGBA::OnEnter()
{
    DoSetColorRGBA();
    if (!everyFrame)
        Finish();
}

void SetColorRGBA::DoSetColorRGBA()
{
    if (colorVariable == nullptr)
        return;
    // The current colour is the starting point, so a channel at None survives: red 0.5 over (1, 1,
    // 1, 1) with the others None gives (0.5, 1, 1, 1).
    RevazErevav::Color value = colorVariable->value;
    if (!IsNone(red))
        value.r = ReadValue(red);
    if (!IsNone(green))
        value.g = ReadValue(green);
    if (!IsNone(blue))
        value.b = ReadValue(blue);
    if (!IsNone(alpha))
        value.a = ReadValue(alpha);
    WriteValue(colorVariable, value);
}

void ObjectCompare::Reset()
{
    objectVariable = nullptr;
    compareTo = nullptr;
    equalEvent = nullptr;
    notEqualEvent = nullptr;
    storeResult = nullptr;
    everyFrame = false;
}

void ObjectCompare::OnEnter()
{
    DoObjectCompare();
    if (!everyFrame)
        Finish();
}

void ObjectCompare::DoObjectCompare()
{
    // The engine's operator stands here in place of a pointer comparison, which would tell two
    // destroyed objects apart; this way they count as equal.
    const bool equal = RevazErevav::Object::op_Equality(ReadValue(objectVariable), ReadValue(compareTo));
    // Stored before the event, which may leave the state.
    WriteValue(storeResult, equal);
    SendToOwnMachine(this, equal ? equalEvent : notEqualEvent);
}

// Each list from here on repeats its class's parameters in declaration order; a parameter added to
// a class belongs in its list too.
SCRIPT_MEMBERS(SetColorValue)
{
    SCRIPT_FIELD(colorVariable);
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetIntFromFloat)
{
    SCRIPT_FIELD(intVariable);
    SCRIPT_FIELD(floatValue);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(RectContains)
{
    SCRIPT_FIELD(rectangle);
    SCRIPT_FIELD(point);
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(trueEvent);
    SCRIPT_FIELD(falseEvent);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetRectFields)
{
    SCRIPT_FIELD(rectVariable);
    SCRIPT_FIELD(storeX);
    SCRIPT_FIELD(storeY);
    SCRIPT_FIELD(storeWidth);
    SCRIPT_FIELD(storeHeight);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetRectFields)
{
    SCRIPT_FIELD(rectVariable);
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(GetColorRGBA)
{
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(storeRed);
    SCRIPT_FIELD(storeGreen);
    SCRIPT_FIELD(storeBlue);
    SCRIPT_FIELD(storeAlpha);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetColorRGBA)
{
    SCRIPT_FIELD(colorVariable);
    SCRIPT_FIELD(red);
    SCRIPT_FIELD(green);
    SCRIPT_FIELD(blue);
    SCRIPT_FIELD(alpha);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(ObjectCompare)
{
    SCRIPT_FIELD(objectVariable);
    SCRIPT_FIELD(compareTo);
    SCRIPT_FIELD(equalEvent);
    SCRIPT_FIELD(notEqualEvent);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}
}
