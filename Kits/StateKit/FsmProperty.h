// FsmProperty: a member of a target object named by a dotted path, read into or written from
// one of its typed parameters (the first whose type the member accepts). The member chain is
// resolved once and kept until the target or its variable's type changes.
#pragma once

#include "Kits/StateKit/NamedVariable.h"
#include "Kits/StateKit/ReflectionMembers.h"

namespace StateWorks::StateKit
{
class FsmProperty : public ScriptObject
{
    SCRIPT_CLASS(FsmProperty, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit", "FsmProperty")
public:
    // A new target record, empty names, fresh parameters.
    FsmProperty();
    // Names, types and copies of the target and every parameter; the copy starts uninitialised.
    explicit FsmProperty(FsmProperty* source);

    FsmObject* TargetObject;
    ScriptString* TargetTypeName;
    ScriptClass* TargetType;
    ScriptString* PropertyName;
    ScriptClass* PropertyType;
    FsmBool* BoolParameter;
    FsmFloat* FloatParameter;
    FsmInt* IntParameter;
    FsmGameObject* GameObjectParameter;
    FsmString* StringParameter;
    FsmVector2* Vector2Parameter;
    FsmVector3* Vector3Parameter;
    FsmRect* RectParamater;
    FsmQuaternion* QuaternionParameter;
    FsmObject* ObjectParameter;
    FsmMaterial* MaterialParameter;
    FsmTexture* TextureParameter;
    FsmColor* ColorParameter;
    bool setProperty;

    void ResetParameters();
    void SetPropertyName(ScriptString* path);
    void Init();
    void CheckForReinitialize();
    // Member to parameter; nothing when the target is gone or the path did not resolve.
    void GetValue();
    // Parameter to member, the first applicable parameter that is not unset.
    void SetValue();

private:
    // The parameter value a member of exactly its value type is read into without boxing.
    void* ExactValueSlot();

    bool initialized;
    RevazErevav::ObjectRef<RevazErevav::Object> targetObjectCached;
    ScriptArrayOf<MemberInfo*>* memberInfo;
};
}
