// FsmVar: a value of any variable kind, kept in kind-tagged fields and bound to a typed variable
// (the machine's, when the loader finds one of its name, else one made from the stored value).
// Actions that move values between typed variables and plain values use it; values cross as
// boxed script values of the kind's type.
#pragma once

#include "Kits/StateKit/NamedVariable.h"

namespace StateWorks::StateKit
{
class FsmVar : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FsmVar, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit", "FsmVar")
public:
    // Kind Float, no name, zero values.
    FsmVar();
    // The variable's kind, name and value; not bound to it.
    explicit FsmVar(NamedVariable* variable);
    // Name, flag and kind of the source, values from its bound variable.
    explicit FsmVar(FsmVar* source);

    ScriptString* variableName;
    bool useVariable;
    VariableType type;
    float floatValue;
    int32_t intValue;
    bool boolValue;
    ScriptString* stringValue;
    RevazErevav::Vector4 vector4Value;
    RevazErevav::ObjectRef<RevazErevav::Object> objectReference;

    // The bound variable, made from the stored value when there is none.
    NamedVariable* get_NamedVar();
    // Binds the variable (its kind becomes the record's), takes its value, name and flag.
    void set_NamedVar(NamedVariable* variable);
    VariableType get_Type() const { return type; }
    void set_Type(VariableType value);
    bool get_IsNone() const { return useVariable && KitIsNullOrEmpty(variableName); }
    // The class of the kind's values; for Object the held object's, none when empty.
    ScriptClass* get_RealType();

    RevazErevav::Vector2 get_vector2Value() const;
    void set_vector2Value(RevazErevav::Vector2 value);
    RevazErevav::Vector3 get_vector3Value() const;
    void set_vector3Value(RevazErevav::Vector3 value);
    // Alpha is not kept: a colour reads back opaque.
    RevazErevav::Color get_colorValue() const;
    void set_colorValue(RevazErevav::Color value);
    RevazErevav::Rect get_rectValue() const;
    void set_rectValue(RevazErevav::Rect value);
    RevazErevav::Quaternion get_quaternionValue() const;
    void set_quaternionValue(RevazErevav::Quaternion value);
    RevazErevav::GameObject* get_gameObjectValue() const;
    void set_gameObjectValue(RevazErevav::GameObject* value);
    RevazErevav::Object* get_materialValue() const;
    void set_materialValue(RevazErevav::Object* value);
    RevazErevav::Object* get_textureValue() const;
    void set_textureValue(RevazErevav::Object* value);

    // Makes the bound variable from the stored value (none for Unknown).
    void Init();
    void UpdateType(NamedVariable* variable);
    void GetValueFrom(NamedVariable* variable);
    void ApplyValueTo(NamedVariable* variable);
    void UpdateValue();
    // The stored value, boxed for value kinds; none for Unknown.
    ScriptObject* GetValue();
    // Stores a value of the kind's type (boxed for value kinds) and applies it to the bound variable.
    void SetValue(ScriptObject* value);
    ScriptString* ToString();
    ScriptString* DebugString();
    void DebugLog();

private:
    NamedVariable* namedVar;
};
}
