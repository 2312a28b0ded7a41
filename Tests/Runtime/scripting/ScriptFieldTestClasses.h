// Script classes for the script field serialization tests, in the game's assembly
// ("Assembly-CSharp.dll"), which SetUpFieldsScripting adds to the scripting manager's
// assemblies so that its serializable classes may nest.
#pragma once

#include <string>
#include <vector>

#include "ScriptEngine/EngineAssembly.h"
#include "Runtime/scripting/ScriptClassManager.h"

namespace FieldsTests
{
enum class FieldsIntEnum : int32_t
{
    First,
    Second,
    Third,
};
enum class FieldsByteEnum : uint8_t
{
    Low,
    High,
};
enum class FieldsLongEnum : int64_t
{
    Wide,
};
enum class FieldsShortEnum : int16_t
{
    Narrow,
};
}
SCRIPT_ENUM(FieldsTests::FieldsIntEnum, kGameAssemblyName, "FieldsTests", "FieldsIntEnum");
SCRIPT_ENUM(FieldsTests::FieldsByteEnum, kGameAssemblyName, "FieldsTests", "FieldsByteEnum");
SCRIPT_ENUM(FieldsTests::FieldsLongEnum, kGameAssemblyName, "FieldsTests", "FieldsLongEnum");
SCRIPT_ENUM(FieldsTests::FieldsShortEnum, kGameAssemblyName, "FieldsTests", "FieldsShortEnum");

namespace FieldsTests
{
// What the serialization callbacks did, in order.
inline std::vector<std::string> g_FieldsCallbackLog;

// [Serializable] class: nests inside the behaviour's data.
class FieldsNested : public ScriptObject
{
    SCRIPT_CLASS(FieldsNested, ScriptObject, kGameAssemblyName, "FieldsTests", "FieldsNested")
public:
    int32_t value;
    ScriptString* label;
};

// One field of each kind the handlers convert: a bool, a string, a reference.
class FieldsSmall : public ScriptObject
{
    SCRIPT_CLASS(FieldsSmall, ScriptObject, kGameAssemblyName, "FieldsTests", "FieldsSmall")
public:
    bool flag;
    ScriptString* text;
    RevazErevav::ObjectRef<RevazErevav::GameObject> target;
};

class FieldsBaseBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FieldsBaseBehaviour, RevazErevav::ScriptBehaviour, kGameAssemblyName, "FieldsTests",
                 "FieldsBaseBehaviour")
public:
    int32_t baseValue;
    int32_t m_BaseHidden;
};

// The field kinds of a typical script: public values, a private [SerializeField] one, a
// reference, a nested class, and a long that is never serialized.
class FieldsBehaviour : public FieldsBaseBehaviour
{
    SCRIPT_CLASS(FieldsBehaviour, FieldsBaseBehaviour, kGameAssemblyName, "FieldsTests", "FieldsBehaviour")
public:
    int32_t count;
    ScriptString* title;
    bool flag;
    RevazErevav::Vector3 position;
    RevazErevav::Color32 tint;
    RevazErevav::Matrix4x4 matrix;
    FieldsIntEnum mode;
    FieldsByteEnum level;
    RevazErevav::ObjectRef<RevazErevav::GameObject> target;
    FieldsNested* nested;
    int32_t m_Secret;
    int64_t big;
};

// Fields the rules leave out, next to one they keep.
class FieldsRulesBehaviour : public FieldsBaseBehaviour
{
    SCRIPT_CLASS(FieldsRulesBehaviour, FieldsBaseBehaviour, kGameAssemblyName, "FieldsTests", "FieldsRulesBehaviour")
public:
    int32_t kept;
    static inline int32_t s_Static = 0;
    int32_t readOnly;
    int32_t notSerialized;
    char16_t letter;
    int16_t shortValue;
    uint16_t ushortValue;
    uint32_t uintValue;
    int64_t longValue;
    uint64_t ulongValue;
    ScriptArrayOf<int16_t>* shorts;
    ScriptArrayOf<uint64_t>* ulongs;
    System::MulticastDelegate* callback;
    FieldsRulesBehaviour* self;
    int32_t dotted;
    int32_t m_Private;
    FieldsLongEnum wide;
    FieldsShortEnum narrow;
    ScriptObject* anything;
    System::Collections::Generic::List<int16_t>* shortList;
};

// Opens the private fields it declares, not those of its base.
class FieldsPrivateBehaviour : public FieldsBaseBehaviour
{
    SCRIPT_CLASS(FieldsPrivateBehaviour, FieldsBaseBehaviour, kGameAssemblyName, "FieldsTests",
                 "FieldsPrivateBehaviour")
public:
    int32_t m_Own;
};

// A serializable class holding itself is left out.
class FieldsSelfNested : public ScriptObject
{
    SCRIPT_CLASS(FieldsSelfNested, ScriptObject, kGameAssemblyName, "FieldsTests", "FieldsSelfNested")
public:
    int32_t value;
    FieldsSelfNested* next;
};

// Nested classes without the serializable flag, abstract, or from the core library.
class FieldsPlainClass : public ScriptObject
{
    SCRIPT_CLASS(FieldsPlainClass, ScriptObject, kGameAssemblyName, "FieldsTests", "FieldsPlainClass")
public:
    int32_t value;
};

class FieldsLinkNested : public ScriptObject
{
    SCRIPT_CLASS(FieldsLinkNested, ScriptObject, kGameAssemblyName, "FieldsTests", "FieldsLinkNested")
public:
    int32_t value;
    RevazErevav::ObjectRef<RevazErevav::GameObject> link;
};

class FieldsNestingBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FieldsNestingBehaviour, RevazErevav::ScriptBehaviour, kGameAssemblyName, "FieldsTests",
                 "FieldsNestingBehaviour")
public:
    FieldsSelfNested* chain;
    FieldsPlainClass* plain;
    RevazErevav::Bounds box;
    RevazErevav::Color shade;
    FieldsNested* withoutReference;
    FieldsLinkNested* withReference;
};

// Serializable structs embedded in the behaviour and in each other: transferred in place.
struct FieldsInner
{
    SCRIPT_STRUCT(FieldsInner, kGameAssemblyName, "FieldsTests", "FieldsInner")
public:
    float y;
    ScriptString* label;
};

struct FieldsPoint
{
    SCRIPT_STRUCT(FieldsPoint, kGameAssemblyName, "FieldsTests", "FieldsPoint")
public:
    int32_t x;
    FieldsInner inner;
};

class FieldsStructBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FieldsStructBehaviour, RevazErevav::ScriptBehaviour, kGameAssemblyName, "FieldsTests",
                 "FieldsStructBehaviour")
public:
    int32_t before;
    FieldsPoint point;
    int32_t after;
};

// Two serializable classes holding each other: nesting ends at the depth limit.
class FieldsCycleB;
class FieldsCycleA : public ScriptObject
{
    SCRIPT_CLASS(FieldsCycleA, ScriptObject, kGameAssemblyName, "FieldsTests", "FieldsCycleA")
public:
    int32_t a;
    FieldsCycleB* b;
};
class FieldsCycleB : public ScriptObject
{
    SCRIPT_CLASS(FieldsCycleB, ScriptObject, kGameAssemblyName, "", "FieldsCycleB")
public:
    int32_t b;
    FieldsCycleA* a;
};

class FieldsDeepBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FieldsDeepBehaviour, RevazErevav::ScriptBehaviour, kGameAssemblyName, "FieldsTests",
                 "FieldsDeepBehaviour")
public:
    FieldsCycleA* root;
};

// Records its serialization callbacks, and nests a class that does too.
class FieldsCallbackNested : public ScriptObject
{
    SCRIPT_CLASS(FieldsCallbackNested, ScriptObject, kGameAssemblyName, "FieldsTests", "FieldsCallbackNested")
public:
    int32_t value;
    void OnBeforeSerialize() { g_FieldsCallbackLog.push_back("nested before"); }
    void OnAfterDeserialize() { g_FieldsCallbackLog.push_back("nested after"); }
};

// A serializable struct with callbacks: they run on the value embedded in its holder.
struct FieldsCallbackStruct
{
    SCRIPT_STRUCT(FieldsCallbackStruct, kGameAssemblyName, "FieldsTests", "FieldsCallbackStruct")
public:
    int32_t value;
    void OnBeforeSerialize() { g_FieldsCallbackLog.push_back("struct before " + std::to_string(value)); }
    void OnAfterDeserialize()
    {
        value += 100;
        g_FieldsCallbackLog.push_back("struct after " + std::to_string(value));
    }
};

class FieldsCallbackBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FieldsCallbackBehaviour, RevazErevav::ScriptBehaviour, kGameAssemblyName, "FieldsTests",
                 "FieldsCallbackBehaviour")
public:
    int32_t value;
    FieldsCallbackNested* inner;
    FieldsCallbackStruct counted;
    void OnBeforeSerialize() { g_FieldsCallbackLog.push_back("before"); }
    void OnAfterDeserialize() { g_FieldsCallbackLog.push_back("after"); }
};

// Starts scripting for the tests with the game's assembly among the manager's assemblies.
ScriptClassManager& SetUpFieldsScripting();
}
