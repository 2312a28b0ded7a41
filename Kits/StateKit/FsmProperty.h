// FsmProperty: a member of a target object named by a dotted path, read into or written from
// one of its typed parameters (the first whose type the member accepts). The member chain (each
// link's field offset or getter) is resolved once and kept until the target object, its
// variable's type or the path changes; reads of numbers, vectors, rectangles, rotations and
// colours then go from the target into the parameter without boxing.
#pragma once

#include <cstring>

#include "Kits/StateKit/NamedVariable.h"
#include "Kits/StateKit/ReflectionMembers.h"

namespace StateWorks::StateKit
{
class FsmProperty : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FsmProperty, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit",
                                   "FsmProperty")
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
    // Member to parameter; nothing when the target is gone or the path did not resolve. Its
    // common case is inline: get-property actions read every frame.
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
    static int32_t ExactSlotSize(ExactSlot slot);
    // The parameter value a member of exactly its value type is read into without boxing; none
    // when that parameter was replaced by none.
    void* ExactValueSlot();
    // Where ExactValueSlot finds the slot: the parameter field's offset in this record and the
    // value's in the parameter.
    void KeepExactSlot();
    // The exact slot's parameter (none when replaced by none); only while there is an exact slot.
    char* ExactSlotParameter() const;
    template <class Variable>
    void KeepSlot(Variable* FsmProperty::*parameter);
    // A chain resolved for a variable's type does not fit an object of another class.
    void CheckTargetFitsChain();
    // The common case of CheckForReinitialize finding nothing changed, in a few compares.
    bool ChainIsCurrent() const;
    // GetValue past its common case: every check, every kind of member.
    [[gnu::noinline]] void GetValueChecked();

    bool initialized;
    RevazErevav::ObjectRef<RevazErevav::Object> targetObjectCached;
    ScriptArrayOf<MemberInfo*>* memberInfo;
    // memberInfo ready for reads of exact values; empty when the chain needs the general read.
    ReflectionUtils::MemberReadPlan readPlan;
    // The path the chain was resolved from; another one (even a new string) resolves again.
    ScriptString* resolvedPath;
    ExactSlot exactSlot;
    bool targetFitsChain;
    // Init left a live target of a class the chain fits and a plan for it: reads of the exact
    // slot go through the plan while the chain is current.
    bool planRead;
    int32_t slotParameterOffset;
    int32_t slotValueOffset;
};

inline char* FsmProperty::ExactSlotParameter() const
{
    // The parameter field read as the pointer it is, wherever KeepExactSlot found it.
    char* parameter;
    std::memcpy(&parameter, reinterpret_cast<const char*>(this) + slotParameterOffset, sizeof(parameter));
    return parameter;
}

inline void FsmProperty::GetValue()
{
    // The common case in a few compares and the plan's read: the chain is current (as
    // ChainIsCurrent tells; planRead implies a live cached target, so no null test) and a
    // number or vector goes straight into its parameter.
    FsmObject* holder = TargetObject;
    if (__builtin_expect(planRead && holder != nullptr, 1))
    {
        RevazErevav::Object* target = holder->value.Get();
        if (__builtin_expect(target == targetObjectCached.Get() && target->IsBound() && PropertyName == resolvedPath &&
                                 !holder->useVariable,
                             1))
        {
            // planRead implies an exact slot: only its parameter, replaced by none, can fail it.
            char* parameter = ExactSlotParameter();
            if (parameter != nullptr)
            {
                ReflectionUtils::ReadMemberValueInline(readPlan, target, parameter + slotValueOffset);
                return;
            }
        }
    }
    GetValueChecked();
}
}
