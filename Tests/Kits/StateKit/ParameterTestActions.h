// Actions with parameter fields of every kind the action data stores, for the loading and
// writing tests: the layout example, one field of each kind, a plain class of settings, a
// field with no stored rule, and a plain-object field.
#pragma once

#include "Kits/StateKit/FsmAnimationCurve.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmEventing.h"
#include "Kits/StateKit/FsmOwnerDefault.h"
#include "Kits/StateKit/FsmProperty.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/FsmVar.h"
#include "Kits/StateKit/FunctionCall.h"
#include "Kits/StateKit/LayoutOption.h"
#include "Kits/StateKit/NamedVariable.h"

namespace StateKitTests
{
class ParameterSettings : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ParameterSettings, ScriptObject, kGameAssemblyName, "StateKitTests",
                                   "ParameterSettings")
public:
    ParameterSettings();
    int32_t count;
    StateWorks::StateKit::FsmFloat* speed;
    ScriptString* label;
};

// A settings class derived from the one above, so stored data may name either.
class DerivedParameterSettings : public ParameterSettings
{
    SCRIPT_CLASS(DerivedParameterSettings, ParameterSettings, kGameAssemblyName, "StateKitTests",
                 "DerivedParameterSettings")
public:
    float extra;
};

class LayoutExampleAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(LayoutExampleAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "LayoutExampleAction")
public:
    StateWorks::StateKit::FsmFloat* a;
    StateWorks::StateKit::FsmEvent* b;
    RevazErevav::ObjectRef<RevazErevav::GameObject> c;
    ScriptArrayOf<int32_t>* d;
};

class EveryKindAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(EveryKindAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "EveryKindAction")
public:
    int32_t integer;
    bool flag;
    float number;
    ScriptString* text;
    RevazErevav::Color color;
    StateWorks::StateKit::OwnerDefaultOption option;
    RevazErevav::Vector2 vector2;
    RevazErevav::Vector3 vector3;
    RevazErevav::Vector4 vector4;
    RevazErevav::Rect rect;
    RevazErevav::ObjectRef<RevazErevav::Transform> transform;
    StateWorks::StateKit::FsmInt* fsmInt;
    StateWorks::StateKit::FsmBool* fsmBool;
    StateWorks::StateKit::FsmString* fsmString;
    StateWorks::StateKit::FsmGameObject* fsmGameObject;
    StateWorks::StateKit::FsmOwnerDefault* owner;
    StateWorks::StateKit::FsmObject* fsmObject;
    StateWorks::StateKit::FsmMaterial* fsmMaterial;
    StateWorks::StateKit::FsmTexture* fsmTexture;
    StateWorks::StateKit::FsmColor* fsmColor;
    StateWorks::StateKit::FsmVector2* fsmVector2;
    StateWorks::StateKit::FsmVector3* fsmVector3;
    StateWorks::StateKit::FsmRect* fsmRect;
    StateWorks::StateKit::FsmQuaternion* fsmQuaternion;
    StateWorks::StateKit::FsmEventTarget* eventTarget;
    ParameterSettings* settings;
    ScriptArrayOf<ParameterSettings*>* settingsList;
    ScriptArrayOf<StateWorks::StateKit::FsmFloat*>* floats;
    StateWorks::StateKit::FsmVar* namedValue;
    StateWorks::StateKit::FsmVar* literalValue;
    StateWorks::StateKit::FunctionCall* call;
    StateWorks::StateKit::LayoutOption* layout;
    StateWorks::StateKit::FsmAnimationCurve* curve;
    StateWorks::StateKit::FsmAnimationCurve* absentCurve;
};

// A value type with no stored rule: written as Unsupported, cleared when read.
class QuaternionAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(QuaternionAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "QuaternionAction")
public:
    float before;
    RevazErevav::Quaternion rotation;
    float after;
};

// A field typed as any script object: stored data decides the class, within limits.
class PlainObjectAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(PlainObjectAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "PlainObjectAction")
public:
    ScriptObject* anything;
    ParameterSettings* settings;
    int32_t last;
};

// One variable parameter, as a scene stores it.
class HealthAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(HealthAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests", "HealthAction")
public:
    StateWorks::StateKit::FsmFloat* health;
};

// An action class as it was, and as it is now: fields moved, plain values became variables, a
// field was added, and one array's elements cannot be upgraded.
class OldHealthAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(OldHealthAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "OldHealthAction")
public:
    float health;
    RevazErevav::ObjectRef<RevazErevav::GameObject> target;
    ScriptArrayOf<int32_t>* counts;
    ScriptArrayOf<ScriptString*>* labels;
    int32_t kept;
    int32_t twice;
};

class UpgradedHealthAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(UpgradedHealthAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "UpgradedHealthAction")
public:
    int32_t kept;
    StateWorks::StateKit::FsmFloat* speed;
    StateWorks::StateKit::FsmFloat* health;
    StateWorks::StateKit::FsmOwnerDefault* target;
    ScriptArrayOf<StateWorks::StateKit::FsmInt*>* counts;
    ScriptArrayOf<StateWorks::StateKit::FsmInt*>* labels;
    int32_t twice;
};

// A plain value that became an array of variables, next to an array that stayed.
class OldCountAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(OldCountAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "OldCountAction")
public:
    int32_t count;
    ScriptArrayOf<int32_t>* others;
    int32_t kept;
};

class ArrayCountAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(ArrayCountAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "ArrayCountAction")
public:
    ScriptArrayOf<StateWorks::StateKit::FsmInt*>* count;
    ScriptArrayOf<int32_t>* others;
    int32_t kept;
};

class PropertyAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(PropertyAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "PropertyAction")
public:
    StateWorks::StateKit::FsmProperty* property;
};
}

namespace StateKitTests
{
// A class holding its own type: the writer must stop somewhere.
class ParameterChain : public ScriptObject
{
    SCRIPT_CLASS(ParameterChain, ScriptObject, kGameAssemblyName, "StateKitTests", "ParameterChain")
public:
    int32_t value;
    ParameterChain* next;
};

class ChainAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(ChainAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "ChainAction")
public:
    ParameterChain* chain;
    int32_t after;
};
}
