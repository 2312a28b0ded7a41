// FunctionCall: an action parameter naming a function and the one argument it passes, chosen by
// ParameterType ("None", "bool", "int", "float", "string", "Vector2", ... "Object").
#pragma once

#include "Kits/StateKit/NamedVariable.h"

namespace StateWorks::StateKit
{
class FunctionCall : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FunctionCall, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit",
                                   "FunctionCall")
public:
    // No function, fresh parameters.
    FunctionCall();
    // Copies of every typed parameter except the object parameter, which is shared.
    explicit FunctionCall(FunctionCall* source);

    ScriptString* FunctionName;
    ScriptString* parameterType;
    FsmBool* BoolParameter;
    FsmFloat* FloatParameter;
    FsmInt* IntParameter;
    FsmGameObject* GameObjectParameter;
    FsmObject* ObjectParameter;
    FsmString* StringParameter;
    FsmVector2* Vector2Parameter;
    FsmVector3* Vector3Parameter;
    FsmRect* RectParamater;
    FsmQuaternion* QuaternionParameter;
    FsmMaterial* MaterialParameter;
    FsmTexture* TextureParameter;
    FsmColor* ColorParameter;

    ScriptString* get_ParameterType() const { return parameterType; }
    void set_ParameterType(ScriptString* value) { parameterType = value; }
    // Fresh parameters; the object parameter absent; the name and type stay.
    void ResetParameters();
};
}
