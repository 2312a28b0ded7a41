// FsmProperty: a member of a target object named by a dotted path, read into or written from
// one of its typed parameters (the first whose type the member accepts). The member chain (each
// link's field offset or getter) is resolved once and kept until the target object, its
// variable's type or the path changes; reads of numbers, vectors, rectangles, rotations and
// colours then go from the target into the parameter without boxing.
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
    // The parameter whose value has exactly the member's type, set on resolving the chain.
    enum class ExactSlot : uint8_t
    {
        None,
        Float,
        Int,
        Bool,
        Vector3,
        Vector2,
        Quaternion,
        Rect,
        Color,
    };
    static ExactSlot ExactSlotOf(ScriptClass* type);
    // The parameter value a member of exactly its value type is read into without boxing.
    void* ExactValueSlot();
    // A chain resolved for a variable's type does not fit an object of another class.
    void CheckTargetFitsChain();
    // The common case of CheckForReinitialize finding nothing changed, in a few compares.
    bool ChainIsCurrent() const;

    bool initialized;
    RevazErevav::ObjectRef<RevazErevav::Object> targetObjectCached;
    ScriptArrayOf<MemberInfo*>* memberInfo;
    // memberInfo ready for reads of exact values; empty when the chain needs the general read.
    ReflectionUtils::MemberReadPlan readPlan;
    // The path the chain was resolved from; another one (even a new string) resolves again.
    ScriptString* resolvedPath;
    ExactSlot exactSlot;
    bool targetFitsChain;
};
}
