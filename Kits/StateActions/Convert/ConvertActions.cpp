/*
 * Runs a group of actions that read one variable and write its converted value into another. They
 * share one shape: Reset clears the variables and restores defaults, OnEnter converts once and
 * then finishes unless everyFrame is set, and OnUpdate repeats the same conversion on later
 * frames. The inputs are read again on each conversion and nothing is kept in between, so a
 * changed variable, outcome value or format takes effect at the next one. The SCRIPT_MEMBERS
 * blocks at the end list the fields for the script side.
 */
#include "Kits/StateActions/Convert/ConvertActions.h"

#include <cmath>

#include "Platform/ScriptRuntime/ScriptFormatting.h"

namespace StateWorks::StateKit::Actions
{
namespace
{
// The format's text when one is given, else the empty (general) format.
std::string NumberFormatOf(FsmString* format)
{
    // The null test has to come first: Reset leaves format null, and both get_IsNone and value are
    // reached through the pointer.
    return format != nullptr && !format->get_IsNone() ? KitText(format->value) : std::string();
}
}

void ConvertBoolToColor::Reset()
{
    boolVariable = nullptr;
    colorVariable = nullptr;
    // The outcome fields are parameter pointers rather than plain colours, so a literal default
    // has to be wrapped before it can be assigned.
    falseColor = FsmColor::op_Implicit(RevazErevav::Color::get_black());
    trueColor = FsmColor::op_Implicit(RevazErevav::Color::get_white());
    everyFrame = false;
}

void ConvertBoolToColor::OnEnter()
{
    // The conversion comes before Finish, so a one-shot action has already written its result when
    // it reports completion.
    DoConvertBoolToColor();
    if (!everyFrame)
        Finish();
}

void ConvertBoolToColor::DoConvertBoolToColor()
{
    // Only the chosen side of the conditional is evaluated, so the other colour is not read. With
    // the defaults, true writes white and false writes black.
    WriteValue(colorVariable, ReadValue(boolVariable) ? ReadValue(trueColor) : ReadValue(falseColor));
}

void ConvertBoolToFloat::Reset()
{
    boolVariable = nullptr;
    floatVariable = nullptr;
    falseValue = FsmFloat::op_Implicit(0.0f);
    trueValue = FsmFloat::op_Implicit(1.0f);
    everyFrame = false;
}

void ConvertBoolToFloat::OnEnter()
{
    DoConvertBoolToFloat();
    if (!everyFrame)
        Finish();
}

void ConvertBoolToFloat::DoConvertBoolToFloat()
{
    // The outcomes need not be 0 and 1: with falseValue 0.25 and trueValue 4, a true input writes
    // 4.
    WriteValue(floatVariable, ReadValue(boolVariable) ? ReadValue(trueValue) : ReadValue(falseValue));
}

void ConvertBoolToInt::Reset()
{
    boolVariable = nullptr;
    intVariable = nullptr;
    // These defaults give the usual 0 and 1; because they are parameters, a state can replace
    // either one without touching the conversion.
    falseValue = FsmInt::op_Implicit(0);
    trueValue = FsmInt::op_Implicit(1);
    everyFrame = false;
}

void ConvertBoolToInt::OnEnter()
{
    DoConvertBoolToInt();
    if (!everyFrame)
        Finish();
}

void ConvertBoolToInt::DoConvertBoolToInt()
{
    WriteValue(intVariable, ReadValue(boolVariable) ? ReadValue(trueValue) : ReadValue(falseValue));
}

void ConvertBoolToString::Reset()
{
    boolVariable = nullptr;
    stringVariable = nullptr;
    // The default texts start with a capital, which matters to a state that later compares the
    // result with case taken into account.
    falseString = FsmString::op_Implicit(KitString("False"));
    trueString = FsmString::op_Implicit(KitString("True"));
    everyFrame = false;
}

void ConvertBoolToString::OnEnter()
{
    DoConvertBoolToString();
    if (!everyFrame)
        Finish();
}

void ConvertBoolToString::DoConvertBoolToString()
{
    WriteValue(stringVariable, ReadValue(boolVariable) ? ReadValue(trueString) : ReadValue(falseString));
}

void ConvertFloatToInt::Reset()
{
    floatVariable = nullptr;
    intVariable = nullptr;
    // Set explicitly because Nearest is 2; a field left at zero would mean RoundDown.
    rounding = Nearest;
    everyFrame = false;
}

void ConvertFloatToInt::OnEnter()
{
    DoConvertFloatToInt();
    if (!everyFrame)
        Finish();
}

// The value is read once and rounded as a float before it is narrowed to an integer. For 2.5,
// RoundDown gives 2, RoundUp 3 and Nearest 3; for -2.5 they give -3, -2 and -3, since floor and
// ceil follow the number line and do not cut towards zero.
void ConvertFloatToInt::DoConvertFloatToInt()
{
    const float value = ReadValue(floatVariable);
    switch (rounding)
    {
    case RoundDown: WriteValue(intVariable, SaturatingInt32(std::floor(value))); break;
    case RoundUp: WriteValue(intVariable, SaturatingInt32(std::ceil(value))); break;
    // Halves away from zero.
    case Nearest: WriteValue(intVariable, SaturatingInt32(std::round(value))); break;
    // The field is a plain int32_t and can hold a number outside the enum; the integer variable
    // then keeps its previous value, and the action still finishes as usual.
    default: break;
    }
}

void ConvertFloatToString::Reset()
{
    floatVariable = nullptr;
    stringVariable = nullptr;
    format = nullptr;
    everyFrame = false;
}

void ConvertFloatToString::OnEnter()
{
    DoConvertFloatToString();
    if (!everyFrame)
        Finish();
}

void ConvertFloatToString::DoConvertFloatToString()
{
    // NumberFormatOf runs on each conversion, so with everyFrame set a format variable may change
    // while the state is active.
    WriteValue(stringVariable, KitString(ScriptRuntime::FormatFloat(ReadValue(floatVariable), NumberFormatOf(format))));
}

void ConvertIntToFloat::Reset()
{
    intVariable = nullptr;
    floatVariable = nullptr;
    everyFrame = false;
}

void ConvertIntToFloat::OnEnter()
{
    DoConvertIntToFloat();
    if (!everyFrame)
        Finish();
}

void ConvertIntToFloat::DoConvertIntToFloat()
{
    // A float holds integers exactly only up to 16777216 in magnitude; beyond that the result is
    // rounded, so 16777217 becomes 16777216.
    WriteValue(floatVariable, static_cast<float>(ReadValue(intVariable)));
}

void ConvertIntToString::Reset()
{
    intVariable = nullptr;
    stringVariable = nullptr;
    format = nullptr;
    everyFrame = false;
}

void ConvertIntToString::OnEnter()
{
    DoConvertIntToString();
    if (!everyFrame)
        Finish();
}

void ConvertIntToString::DoConvertIntToString()
{
    // Integers go through the 64-bit formatter; widening keeps both sign and magnitude.
    WriteValue(stringVariable, KitString(ScriptRuntime::FormatInt64(ReadValue(intVariable), NumberFormatOf(format))));
}

void ConvertMaterialToObject::Reset()
{
    materialVariable = nullptr;
    objectVariable = nullptr;
    everyFrame = false;
}

void ConvertMaterialToObject::OnEnter()
{
    DoConvertMaterialToObject();
    if (!everyFrame)
        Finish();
}

void ConvertMaterialToObject::DoConvertMaterialToObject()
{
    // No conversion call is needed: the material read is written directly as the object variable's
    // value.
    WriteValue(objectVariable, ReadValue(materialVariable));
}

void ConvertStringToInt::Reset()
{
    stringVariable = nullptr;
    intVariable = nullptr;
    everyFrame = false;
}

void ConvertStringToInt::OnEnter()
{
    DoConvertStringToInt();
    if (!everyFrame)
        Finish();
}

void ConvertStringToInt::DoConvertStringToInt()
{
    // Parsing completes before WriteValue is called, so a text that fails to parse leaves the
    // integer untouched, and the error also leaves OnEnter before Finish is reached.
    WriteValue(intVariable, ScriptRuntime::ParseInt32(ReadValue(stringVariable)));
}

// Each block lists its class's public data fields in the order the header declares them; keep the
// two in step when a field is added or renamed.
SCRIPT_MEMBERS(ConvertBoolToColor)
{
    SCRIPT_FIELD(boolVariable);
    SCRIPT_FIELD(colorVariable);
    SCRIPT_FIELD(falseColor);
    SCRIPT_FIELD(trueColor);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(ConvertBoolToFloat)
{
    SCRIPT_FIELD(boolVariable);
    SCRIPT_FIELD(floatVariable);
    SCRIPT_FIELD(falseValue);
    SCRIPT_FIELD(trueValue);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(ConvertBoolToInt)
{
    SCRIPT_FIELD(boolVariable);
    SCRIPT_FIELD(intVariable);
    SCRIPT_FIELD(falseValue);
    SCRIPT_FIELD(trueValue);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(ConvertBoolToString)
{
    SCRIPT_FIELD(boolVariable);
    SCRIPT_FIELD(stringVariable);
    SCRIPT_FIELD(falseString);
    SCRIPT_FIELD(trueString);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(ConvertFloatToInt)
{
    SCRIPT_FIELD(floatVariable);
    SCRIPT_FIELD(intVariable);
    // Held as the enum's number, so renumbering FloatRounding would change the meaning of values
    // already stored.
    SCRIPT_FIELD(rounding);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(ConvertFloatToString)
{
    SCRIPT_FIELD(floatVariable);
    SCRIPT_FIELD(stringVariable);
    SCRIPT_FIELD(format);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(ConvertIntToFloat)
{
    SCRIPT_FIELD(intVariable);
    SCRIPT_FIELD(floatVariable);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(ConvertIntToString)
{
    SCRIPT_FIELD(intVariable);
    SCRIPT_FIELD(stringVariable);
    SCRIPT_FIELD(format);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(ConvertMaterialToObject)
{
    SCRIPT_FIELD(materialVariable);
    SCRIPT_FIELD(objectVariable);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(ConvertStringToInt)
{
    SCRIPT_FIELD(stringVariable);
    SCRIPT_FIELD(intVariable);
    SCRIPT_FIELD(everyFrame);
}
}
