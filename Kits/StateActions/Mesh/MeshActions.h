// Actions that read a game object's mesh (its vertex count, a vertex in local or world space),
// the four procedural-material actions, which keep their parameters so stored machines load but
// change nothing, and IncrementRenderQueue, a component scene data may attach that does nothing.
#pragma once

#include "Kits/StateActions/Objects/ObjectActionSupport.h"

namespace StateWorks::StateKit::Actions
{
// Stores the vertex count once on entering the state, or again on each update with everyFrame,
// which follows a mesh whose count changes.
class GetVertexCount : public FsmStateAction
{
    STATE_ACTION_CLASS(GetVertexCount)
public:
    FsmOwnerDefault* gameObject;
    FsmInt* storeCount;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetVertexCount(); }

private:
    void DoGetVertexCount();
};

// An index outside the vertex array stores nothing.
class GetVertexPosition : public FsmStateAction
{
    STATE_ACTION_CLASS(GetVertexPosition)
public:
    FsmOwnerDefault* gameObject;
    FsmInt* vertexIndex;
    // Compared only with kSpaceWorld, the value Reset gives it; any other number stores the vertex
    // in local space.
    int32_t space;
    FsmVector3* storePosition;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetVertexPosition(); }

private:
    void DoGetVertexPosition();
};

// The procedural actions: parameters only; they finish at once unless everyFrame.
template <class Traits>
class ProceduralSetting : public FsmStateAction
{
    STATE_ACTION_TEMPLATE_CLASS(ProceduralSetting, Traits)
public:
    FsmMaterial* substanceMaterial;
    // Present in every instance of the template, including RebuildTextures, where it stays null
    // and is not registered.
    typename Traits::NameParameter* propertyName;
    typename Traits::Value* value;
    bool everyFrame;

    // The Traits supply the two defaults that differ by kind, so one body serves all the
    // procedural actions.
    void Reset() override
    {
        substanceMaterial = nullptr;
        propertyName = Traits::DefaultName();
        value = Traits::DefaultValue();
        everyFrame = false;
    }
    void OnEnter() override
    {
        // With everyFrame set the action stays active without doing work, since there is no
        // OnUpdate here. That keeps the state's finishing behaviour tied to the stored flag.
        if (!everyFrame)
            Finish();
    }
};

// Registers the shared C++ members under the names each action's stored data uses. The member
// called value becomes "boolValue" for SetProceduralBoolean and "immediately" for RebuildTextures,
// so members can be renamed freely, but the name strings cannot.
template <class Traits>
void ProceduralSetting<Traits>::DeclareScriptMembers(ScriptClassBuilder<ProceduralSetting<Traits>>& builder)
{
    ACTION_FIELD_NAMED(substanceMaterial, "substanceMaterial");
    // Decided at compile time, so an action without a property name registers three fields instead
    // of four.
    if constexpr (Traits::kHasName)
        ACTION_FIELD_NAMED(propertyName, Traits::kNameField);
    ACTION_FIELD_NAMED(value, Traits::kValueField);
    ACTION_FIELD_NAMED(everyFrame, "everyFrame");
}

// A Traits struct for ProceduralSetting has to supply the class name, the field names, both
// parameter types and both default functions. kHasName tells whether the name field is registered
// at all.
struct SetProceduralBooleanTraits
{
    static constexpr const char* kClassName = "SetProceduralBoolean";
    static constexpr bool kHasName = true;
    static constexpr const char* kNameField = "boolProperty";
    static constexpr const char* kValueField = "boolValue";
    using NameParameter = FsmString;
    using Value = FsmBool;
    static FsmString* DefaultName() { return FsmString::op_Implicit(KitEmptyString()); }
    static FsmBool* DefaultValue() { return FsmBool::op_Implicit(false); }
};

struct SetProceduralColorTraits
{
    static constexpr const char* kClassName = "SetProceduralColor";
    static constexpr bool kHasName = true;
    static constexpr const char* kNameField = "colorProperty";
    static constexpr const char* kValueField = "colorValue";
    using NameParameter = FsmString;
    using Value = FsmColor;
    static FsmString* DefaultName() { return FsmString::op_Implicit(KitEmptyString()); }
    // Only declared here; the definition in MeshActions.cpp returns opaque white. The other Traits
    // define their defaults in place.
    static FsmColor* DefaultValue();
};

struct SetProceduralFloatTraits
{
    static constexpr const char* kClassName = "SetProceduralFloat";
    static constexpr bool kHasName = true;
    static constexpr const char* kNameField = "floatProperty";
    static constexpr const char* kValueField = "floatValue";
    using NameParameter = FsmString;
    using Value = FsmFloat;
    static FsmString* DefaultName() { return FsmString::op_Implicit(KitEmptyString()); }
    static FsmFloat* DefaultValue() { return FsmFloat::op_Implicit(0.0f); }
};

// Only the material and the flag to rebuild at once.
struct RebuildTexturesTraits
{
    static constexpr const char* kClassName = "RebuildTextures";
    // Drops the name field from registration, so kNameField and NameParameter are there only
    // because the template refers to them.
    static constexpr bool kHasName = false;
    static constexpr const char* kNameField = "";
    static constexpr const char* kValueField = "immediately";
    using NameParameter = FsmString;
    using Value = FsmBool;
    // Null, not an empty constant as in the other Traits, as no script field shows this parameter.
    static FsmString* DefaultName() { return nullptr; }
    static FsmBool* DefaultValue() { return FsmBool::op_Implicit(false); }
};

using SetProceduralBoolean = ProceduralSetting<SetProceduralBooleanTraits>;
using SetProceduralColor = ProceduralSetting<SetProceduralColorTraits>;
using SetProceduralFloat = ProceduralSetting<SetProceduralFloatTraits>;
using RebuildTextures = ProceduralSetting<RebuildTexturesTraits>;
}

// Declared outside the actions' namespace, and a behaviour component, not a state action: it is
// attached to an object and takes no part in a state's run.
class IncrementRenderQueue : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(IncrementRenderQueue, RevazErevav::ScriptBehaviour, kStateKitAssemblyName, "", "IncrementRenderQueue")
public:
    // Both bodies are empty, yet both methods are registered in MeshActions.cpp, so they have to
    // stay declared.
    void Start() {}
    void Update() {}
};
