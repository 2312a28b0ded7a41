/*
 * Builds, copies and resets the argument set of a function call. Both constructors run
 * ResetParameters first, so a new call holds a fresh variable for each kind but the object one,
 * and the copy then puts its own copies in their place. Which parameter counts rests on
 * parameterType, which nothing here checks against the parameters.
 */
#include "Kits/StateKit/FunctionCall.h"

namespace StateWorks::StateKit
{
namespace
{
// A variable's copy constructor: an absent source gives a fresh default variable.
template <class Variable>
Variable* CopyCallParameter(Variable* source)
{
    // The typed pointer picks the copy constructor even for none, which leaves name, flags and
    // value at their defaults.
    return ScriptNew<Variable>(source);
}
}

FunctionCall::FunctionCall() : FunctionName(KitEmptyString()), parameterType(nullptr)
{
    ResetParameters();
}

// The source has to exist, since its fields are read with no test. Its two strings are taken over
// as references.
FunctionCall::FunctionCall(FunctionCall* source) : FunctionCall()
{
    FunctionName = source->FunctionName;
    parameterType = source->parameterType;
    BoolParameter = CopyCallParameter(source->BoolParameter);
    FloatParameter = CopyCallParameter(source->FloatParameter);
    IntParameter = CopyCallParameter(source->IntParameter);
    GameObjectParameter = CopyCallParameter(source->GameObjectParameter);
    // Both calls hold this one variable: a value written to it through either call shows in the
    // other. None stays none.
    ObjectParameter = source->ObjectParameter;
    StringParameter = CopyCallParameter(source->StringParameter);
    Vector2Parameter = CopyCallParameter(source->Vector2Parameter);
    Vector3Parameter = CopyCallParameter(source->Vector3Parameter);
    RectParamater = CopyCallParameter(source->RectParamater);
    QuaternionParameter = CopyCallParameter(source->QuaternionParameter);
    MaterialParameter = CopyCallParameter(source->MaterialParameter);
    TextureParameter = CopyCallParameter(source->TextureParameter);
    ColorParameter = CopyCallParameter(source->ColorParameter);
}

void FunctionCall::ResetParameters()
{
    // op_Implicit gives an unnamed variable holding the value, with useVariable off.
    BoolParameter = FsmBool::op_Implicit(false);
    FloatParameter = FsmFloat::op_Implicit(0.0f);
    IntParameter = FsmInt::op_Implicit(0);
    GameObjectParameter = ScriptNew<FsmGameObject>(KitEmptyString());
    ObjectParameter = nullptr;
    StringParameter = FsmString::op_Implicit(KitEmptyString());
    Vector2Parameter = ScriptNew<FsmVector2>();
    Vector3Parameter = ScriptNew<FsmVector3>();
    RectParamater = ScriptNew<FsmRect>();
    QuaternionParameter = ScriptNew<FsmQuaternion>();
    MaterialParameter = ScriptNew<FsmMaterial>();
    TextureParameter = ScriptNew<FsmTexture>();
    ColorParameter = ScriptNew<FsmColor>();
}

SCRIPT_MEMBERS(FunctionCall)
{
    builder.Serializable();
    SCRIPT_FIELD(FunctionName);
    SCRIPT_FIELD(parameterType);
    SCRIPT_FIELD(BoolParameter);
    SCRIPT_FIELD(FloatParameter);
    SCRIPT_FIELD(IntParameter);
    SCRIPT_FIELD(GameObjectParameter);
    SCRIPT_FIELD(ObjectParameter);
    SCRIPT_FIELD(StringParameter);
    SCRIPT_FIELD(Vector2Parameter);
    SCRIPT_FIELD(Vector3Parameter);
    SCRIPT_FIELD(RectParamater);
    SCRIPT_FIELD(QuaternionParameter);
    SCRIPT_FIELD(MaterialParameter);
    SCRIPT_FIELD(TextureParameter);
    SCRIPT_FIELD(ColorParameter);
    SCRIPT_METHOD(get_ParameterType);
    SCRIPT_METHOD(set_ParameterType);
    SCRIPT_METHOD(ResetParameters);
}
}
