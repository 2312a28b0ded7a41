// Typed variables: NamedVariable and its thirteen kinds. One object is either a machine's named
// variable (shared by every action parameter that names it), a constant parameter, or an
// unset parameter (uses a variable but names none). VariableType tags the kinds.
#pragma once

#include "Kits/StateKit/KitAssembly.h"
#include "ScriptEngine/EngineAssembly.h"

namespace StateWorks::StateKit
{
enum class VariableType : int32_t
{
    Unknown = -1,
    Float = 0,
    Int = 1,
    Bool = 2,
    GameObject = 3,
    String = 4,
    Vector2 = 5,
    Vector3 = 6,
    Color = 7,
    Rect = 8,
    Material = 9,
    Texture = 10,
    Quaternion = 11,
    Object = 12
};

enum class VariableTypeNicified : int32_t
{
    Float = 0,
    Int = 1,
    Bool = 2,
    GameObject = 3,
    String = 4,
    Vector2 = 5,
    Vector3 = 6,
    Color = 7,
    Rect = 8,
    Material = 9,
    Texture = 10,
    Quaternion = 11,
    Object = 12
};
}
SCRIPT_ENUM(StateWorks::StateKit::VariableType, kStateKitAssemblyName, "StateWorks.StateKit", "VariableType");
SCRIPT_ENUM(StateWorks::StateKit::VariableTypeNicified, kStateKitAssemblyName, "StateWorks.StateKit",
            "VariableTypeNicified");

namespace StateWorks::StateKit
{
// Anything with a name the runtime shows.
struct INameable
{
    SCRIPT_INTERFACE(INameable, kStateKitAssemblyName, "StateWorks.StateKit", "INameable")
};

struct INamedVariable
{
    SCRIPT_INTERFACE(INamedVariable, kStateKitAssemblyName, "StateWorks.StateKit", "INamedVariable")
};

class NamedVariable : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(NamedVariable, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit",
                                   "NamedVariable")
public:
    NamedVariable();
    // useVariable is set exactly when the name is not empty.
    explicit NamedVariable(ScriptString* variableName);
    // Name, tooltip and the three flags of the source; the defaults without one.
    explicit NamedVariable(NamedVariable* source);

    bool useVariable;
    ScriptString* name;
    ScriptString* tooltip;
    bool showInInspector;
    bool networkSync;

    ScriptString* get_Name() const { return name; }
    void set_Name(ScriptString* value) { name = value; }
    ScriptString* get_Tooltip() const { return tooltip; }
    void set_Tooltip(ScriptString* value) { tooltip = value; }
    bool get_UseVariable() const { return useVariable; }
    void set_UseVariable(bool value) { useVariable = value; }
    bool get_ShowInInspector() const { return showInInspector; }
    void set_ShowInInspector(bool value) { showInInspector = value; }
    bool get_NetworkSync() const { return networkSync; }
    void set_NetworkSync(bool value) { networkSync = value; }
    // Uses a variable but names none: a parameter left unset.
    bool get_IsNone() const { return useVariable && KitIsNullOrEmpty(name); }
    bool get_UsesVariable() const { return useVariable && !KitIsNullOrEmpty(name); }
    // 0 against anything that is not a variable; else the ordinal order of the names.
    int32_t CompareTo(ScriptObject* other);
    virtual ScriptString* ToString();
};

// The plain-value kinds: one stored `value` after the base fields.
#define STATEKIT_VALUE_VARIABLE(Self, ValueType)                                                                 \
    class Self : public NamedVariable                                                                            \
    {                                                                                                            \
        SCRIPT_CLASS_WITH_CONSTRUCTORS(Self, NamedVariable, kStateKitAssemblyName, "StateWorks.StateKit",        \
                                       #Self)                                                                    \
    public:                                                                                                      \
        Self();                                                                                                  \
        explicit Self(ScriptString* variableName);                                                               \
        explicit Self(Self* source);                                                                             \
        ValueType value;                                                                                         \
        ValueType get_Value() const { return value; }                                                            \
        void set_Value(ValueType newValue) { value = newValue; }                                                 \
        /* A constant holding the value. */                                                                      \
        static Self* op_Implicit(ValueType newValue);                                                            \
        ScriptString* ToString() override;                                                                       \
    }

STATEKIT_VALUE_VARIABLE(FsmFloat, float);
STATEKIT_VALUE_VARIABLE(FsmInt, int32_t);
STATEKIT_VALUE_VARIABLE(FsmBool, bool);
STATEKIT_VALUE_VARIABLE(FsmString, ScriptString*);
STATEKIT_VALUE_VARIABLE(FsmVector2, RevazErevav::Vector2);
STATEKIT_VALUE_VARIABLE(FsmVector3, RevazErevav::Vector3);
STATEKIT_VALUE_VARIABLE(FsmRect, RevazErevav::Rect);
STATEKIT_VALUE_VARIABLE(FsmQuaternion, RevazErevav::Quaternion);
STATEKIT_VALUE_VARIABLE(FsmColor, RevazErevav::Color);
STATEKIT_VALUE_VARIABLE(FsmGameObject, RevazErevav::ObjectRef<RevazErevav::GameObject>);
#undef STATEKIT_VALUE_VARIABLE

// An engine object of a type named by text; the type is resolved on first use and cached.
class FsmObject : public NamedVariable
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FsmObject, NamedVariable, kStateKitAssemblyName, "StateWorks.StateKit", "FsmObject")
public:
    FsmObject();
    // Accepts any engine object ("RevazErevav.Object").
    explicit FsmObject(ScriptString* variableName);
    explicit FsmObject(FsmObject* source);

    ScriptString* typeName;
    RevazErevav::ObjectRef<RevazErevav::Object> value;

    RevazErevav::Object* get_Value() const { return value.Get(); }
    void set_Value(RevazErevav::Object* newValue) { value = newValue; }
    ScriptString* get_TypeName() const { return typeName; }
    // Resolved from typeName (the engine object type when empty); none when no module knows it.
    ScriptClass* GetObjectType();
    // Keeps the held object only when its type equals, derives from or is a base of the new type.
    void SetObjectType(ScriptClass* type);
    static FsmObject* op_Implicit(RevazErevav::Object* newValue);
    ScriptString* ToString() override;

private:
    // Never stored: rebuilt from typeName.
    ScriptClass* m_ObjectType;
};

// An object variable whose value reads as none unless it is a material.
class FsmMaterial : public FsmObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FsmMaterial, FsmObject, kStateKitAssemblyName, "StateWorks.StateKit", "FsmMaterial")
public:
    FsmMaterial() = default;
    explicit FsmMaterial(ScriptString* variableName) : FsmObject(variableName) {}
    explicit FsmMaterial(FsmObject* source) : FsmObject(source) {}
    RevazErevav::Object* get_Value() const;
};

// An object variable whose value reads as none unless it is a texture.
class FsmTexture : public FsmObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FsmTexture, FsmObject, kStateKitAssemblyName, "StateWorks.StateKit", "FsmTexture")
public:
    FsmTexture() = default;
    explicit FsmTexture(ScriptString* variableName) : FsmObject(variableName) {}
    explicit FsmTexture(FsmObject* source) : FsmObject(source) {}
    RevazErevav::Object* get_Value() const;
};

// The kind of a variable by its exact class; Unknown for none or another class.
VariableType GetVariableType(NamedVariable* variable);
}
