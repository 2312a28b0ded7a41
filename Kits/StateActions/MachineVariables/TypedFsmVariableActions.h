// The typed pairs that read and write another machine's variable of one kind (GetFsmFloat,
// SetFsmFloat and so on for thirteen kinds): the machine is found on the resolved game object by
// name (else its first machine) and kept until the object changes; the variable is looked up by
// name on every run, the machine's own first, then the globals, else a detached one.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateActions/StateControl/OtherMachineCache.h"
#include "Kits/StateKit/FsmVariables.h"

namespace StateWorks::StateKit::Actions
{
// Reads one variable of another machine into storeValue. The Kind supplies whatever differs
// between the typed getters: the script class name, the variable class, the lookup and the default
// for variableName. A new kind therefore needs only a new Kind struct, not a new action body.
template <class Kind>
class GetFsmValue : public FsmStateAction
{
    SCRIPT_CLASS(GetFsmValue, FsmStateAction, kStateKitAssemblyName, kStateActionsNamespace, Kind::kGetClassName)
public:
    using Variable = typename Kind::Variable;

    FsmOwnerDefault* gameObject;
    FsmString* fsmName;
    FsmString* variableName;
    Variable* storeValue;
    bool everyFrame;

    void Reset() override
    {
        gameObject = nullptr;
        fsmName = FsmString::op_Implicit(KitEmptyString());
        // For a kind with the flag set, such as Material, variableName starts as an empty
        // constant; for the others, such as Float, it starts as null.
        variableName = Kind::kNameDefaultsToEmpty ? FsmString::op_Implicit(KitEmptyString()) : nullptr;
        storeValue = nullptr;
        everyFrame = false;
    }
    void OnEnter() override
    {
        DoGetFsmVariable();
        // Without everyFrame the action ends after this single read; with it the action stays
        // active and OnUpdate repeats the read.
        if (!everyFrame)
            Finish();
    }
    void OnUpdate() override { DoGetFsmVariable(); }

private:
    void DoGetFsmVariable()
    {
        RevazErevav::GameObject* go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
        // A missing target ends the run before the machine cache is asked, and storeValue keeps
        // its earlier value.
        if (!RevazErevav::Object::op_Implicit(go))
            return;
        StateKitFSM* component = m_Machine.Find(go, ReadValue(fsmName));
        // The machine is looked up first, so Find runs even when storeValue is None. Unlike the
        // setter, the getter logs nothing when no machine is found.
        if (component == nullptr || IsNone(storeValue))
            return;
        // kLookUp is a pointer to a member function of FsmVariables, called here on the found
        // machine's variables. For the Float kind the line amounts to GetFsmFloat(name). The
        // result goes to ReadValue without a null test, so a Kind used for reading needs a lookup
        // that falls back to a detached variable.
        Variable* source = (component->get_FsmVariables()->*Kind::kLookUp)(ReadValue(variableName));
        WriteValue(storeValue, ReadValue(source));
    }

    // Belongs to this one action and is shared by its OnEnter and OnUpdate runs, which both reach
    // it through Find.
    OtherMachineCache m_Machine;
};

// The writing counterpart of GetFsmValue: it finds machine and variable the same way, but copies
// setValue outwards and can log a warning when either is missing.
template <class Kind>
class SetFsmValue : public FsmStateAction
{
    SCRIPT_CLASS(SetFsmValue, FsmStateAction, kStateKitAssemblyName, kStateActionsNamespace, Kind::kSetClassName)
public:
    using Variable = typename Kind::Variable;

    FsmOwnerDefault* gameObject;
    FsmString* fsmName;
    FsmString* variableName;
    Variable* setValue;
    bool everyFrame;

    void Reset() override
    {
        gameObject = nullptr;
        fsmName = FsmString::op_Implicit(KitEmptyString());
        variableName = Kind::kNameDefaultsToEmpty ? FsmString::op_Implicit(KitEmptyString()) : nullptr;
        setValue = nullptr;
        everyFrame = false;
    }
    void OnEnter() override
    {
        DoSetFsmVariable();
        if (!everyFrame)
            Finish();
    }
    void OnUpdate() override { DoSetFsmVariable(); }

private:
    void DoSetFsmVariable()
    {
        RevazErevav::GameObject* go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
        if (!RevazErevav::Object::op_Implicit(go))
            return;
        StateKitFSM* component = m_Machine.Find(go, ReadValue(fsmName));
        if (component == nullptr)
        {
            // The flag is a constant of the Kind: true for the kinds made by the macro, false for
            // game objects. The warning belongs to the run, so with everyFrame it is logged again
            // on each update that finds no machine.
            if (Kind::kReportsMissingMachine)
                LogWarning(KitString("Could not find FSM: " + KitText(ReadValue(fsmName))));
            return;
        }
        Variable* target = (component->get_FsmVariables()->*Kind::kLookUp)(ReadValue(variableName));
        // This matters for game objects, whose setter lookup has no detached fallback.
        // SetFsmGameObject with an unknown name logs the warning and stops, while SetFsmFloat with
        // an unknown name gets a detached variable, writes to it and logs nothing.
        if (target == nullptr)
        {
            LogWarning(KitString("Could not find variable: " + KitText(ReadValue(variableName))));
            return;
        }
        // Even a None parameter's constant is written.
        WriteValue(target, ReadValue(setValue));
    }

    OtherMachineCache m_Machine;
};

// The fields are registered under their C++ member names, which all the typed getters share, so
// renaming a member here renames that script field for every kind.
template <class Kind>
void GetFsmValue<Kind>::DeclareScriptMembers(ScriptClassBuilder<GetFsmValue<Kind>>& builder)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(fsmName);
    SCRIPT_FIELD(variableName);
    SCRIPT_FIELD(storeValue);
    SCRIPT_FIELD(everyFrame);
}

template <class Kind>
void SetFsmValue<Kind>::DeclareScriptMembers(ScriptClassBuilder<SetFsmValue<Kind>>& builder)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(fsmName);
    SCRIPT_FIELD(variableName);
    SCRIPT_FIELD(setValue);
    SCRIPT_FIELD(everyFrame);
}

// One variable kind: the two class names, the variable class, its typed lookup, whether Reset
// gives variableName an empty constant, and whether a missing machine is reported.
#define STATE_ACTIONS_FSM_VALUE_KIND(Kind, VariableClass, NameDefaultsToEmpty)                                    \
    struct Fsm##Kind##Kind                                                                                        \
    {                                                                                                             \
        static constexpr const char* kGetClassName = "GetFsm" #Kind;                                              \
        static constexpr const char* kSetClassName = "SetFsm" #Kind;                                              \
        using Variable = VariableClass;                                                                           \
        static constexpr VariableClass* (FsmVariables::*kLookUp)(ScriptString*) = &FsmVariables::GetFsm##Kind;     \
        static constexpr bool kNameDefaultsToEmpty = NameDefaultsToEmpty;                                         \
        static constexpr bool kReportsMissingMachine = true;                                                      \
    };                                                                                                            \
    using GetFsm##Kind = GetFsmValue<Fsm##Kind##Kind>;                                                            \
    using SetFsm##Kind = SetFsmValue<Fsm##Kind##Kind>

// Expands to FsmBoolKind, which looks up through FsmVariables::GetFsmBool, and to the aliases
// GetFsmBool and SetFsmBool. The last argument, false, leaves variableName null after Reset.
STATE_ACTIONS_FSM_VALUE_KIND(Bool, FsmBool, false);
STATE_ACTIONS_FSM_VALUE_KIND(Color, FsmColor, false);
STATE_ACTIONS_FSM_VALUE_KIND(Float, FsmFloat, false);
STATE_ACTIONS_FSM_VALUE_KIND(Int, FsmInt, false);
// Passing true makes Reset give variableName an empty constant instead of null, in both the getter
// and the setter.
STATE_ACTIONS_FSM_VALUE_KIND(Material, FsmMaterial, true);
STATE_ACTIONS_FSM_VALUE_KIND(Object, FsmObject, true);
STATE_ACTIONS_FSM_VALUE_KIND(Quaternion, FsmQuaternion, true);
STATE_ACTIONS_FSM_VALUE_KIND(Rect, FsmRect, true);
STATE_ACTIONS_FSM_VALUE_KIND(String, FsmString, false);
STATE_ACTIONS_FSM_VALUE_KIND(Texture, FsmTexture, true);
STATE_ACTIONS_FSM_VALUE_KIND(Vector2, FsmVector2, false);
STATE_ACTIONS_FSM_VALUE_KIND(Vector3, FsmVector3, false);
#undef STATE_ACTIONS_FSM_VALUE_KIND

// Game objects are read from the machine and the globals like the rest, but written only into
// the machine's own variables; a missing machine is not reported.
struct FsmGameObjectGetKind
{
    static constexpr const char* kGetClassName = "GetFsmGameObject";
    static constexpr const char* kSetClassName = "SetFsmGameObject";
    using Variable = FsmGameObject;
    // Written out by hand because the macro gives getter and setter the same lookup, while game
    // objects need two different ones.
    static constexpr FsmGameObject* (FsmVariables::*kLookUp)(ScriptString*) = &FsmVariables::GetFsmGameObject;
    static constexpr bool kNameDefaultsToEmpty = false;
    // Only the setter reads this flag; it reaches SetFsmGameObject through the derived
    // FsmGameObjectSetKind.
    static constexpr bool kReportsMissingMachine = false;
};
// Inherits the names, the variable class and the flags, and changes only the lookup.
struct FsmGameObjectSetKind : FsmGameObjectGetKind
{
    // Hides the base constant of the same name, so Kind::kLookUp in SetFsmValue resolves to this
    // one. Its null result for an unknown name is what leads to the setter's "Could not find
    // variable" warning.
    static constexpr FsmGameObject* (FsmVariables::*kLookUp)(ScriptString*) = &FsmVariables::FindFsmGameObject;
};
using GetFsmGameObject = GetFsmValue<FsmGameObjectGetKind>;
using SetFsmGameObject = SetFsmValue<FsmGameObjectSetKind>;
}
