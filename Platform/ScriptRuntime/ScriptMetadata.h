// The runtime's metadata records: images (assemblies), classes, fields, methods, type
// records and custom attributes. Records are made once, from C++ declarations
// (ScriptDeclaration.h), and live for the whole process; they hold no collected pointers.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ScriptObject;
struct ScriptClass;
struct ScriptMethod;

// Element-type codes (the common numbering of managed runtimes).
enum ScriptTypeKind : int32_t
{
    kScriptTypeEnd = 0,
    kScriptTypeVoid = 1,
    kScriptTypeBoolean = 2,
    kScriptTypeChar = 3,
    kScriptTypeInt8 = 4,
    kScriptTypeUInt8 = 5,
    kScriptTypeInt16 = 6,
    kScriptTypeUInt16 = 7,
    kScriptTypeInt32 = 8,
    kScriptTypeUInt32 = 9,
    kScriptTypeInt64 = 10,
    kScriptTypeUInt64 = 11,
    kScriptTypeSingle = 12,
    kScriptTypeDouble = 13,
    kScriptTypeString = 14,
    kScriptTypePointer = 15,
    kScriptTypeValueType = 17,
    kScriptTypeClass = 18,
    kScriptTypeGenericParameter = 19,
    kScriptTypeGenericInstance = 21,
    kScriptTypeIntPtr = 24,
    kScriptTypeUIntPtr = 25,
    kScriptTypeObject = 28,
    kScriptTypeArray = 29,
};

// Class flags (type attributes).
enum ScriptClassFlags : uint32_t
{
    kScriptClassPublic = 0x1,
    kScriptClassInterface = 0x20,
    kScriptClassAbstract = 0x80,
    kScriptClassSealed = 0x100,
    kScriptClassSerializable = 0x2000,
};

// Field attribute word: access in the low three bits, then the flags.
enum ScriptFieldFlags : uint16_t
{
    kScriptFieldPrivate = 0x1,
    kScriptFieldFamily = 0x4,
    kScriptFieldPublic = 0x6,
    kScriptFieldAccessMask = 0x7,
    kScriptFieldStatic = 0x10,
    kScriptFieldReadOnly = 0x20,
    kScriptFieldLiteral = 0x40,
    kScriptFieldNotSerialized = 0x80,
};

// Method flags.
enum ScriptMethodFlags : uint16_t
{
    kScriptMethodPrivate = 0x1,
    kScriptMethodPublic = 0x6,
    kScriptMethodStatic = 0x10,
    kScriptMethodVirtual = 0x40,
    kScriptMethodAbstract = 0x400,
};

// A type record: the class plus how it is used (a by-reference parameter shares the
// class of its value type).
struct ScriptType
{
    ScriptTypeKind kind = kScriptTypeEnd;
    bool byReference = false;
    ScriptClass* klass = nullptr;
};

struct ScriptField
{
    const char* name = nullptr;
    ScriptType* type = nullptr;
    uint16_t flags = kScriptFieldPublic;
    ScriptClass* parent = nullptr;
    // Byte offset from the start of the object, the 16-byte header included; -1 for statics.
    int32_t offset = -1;
    // Storage of a static field (null for instance fields).
    void* staticAddress = nullptr;
    std::vector<ScriptClass*> attributes;
};

// Calls a method: `args` holds, per parameter, the object reference itself for
// reference types and the address of the value otherwise (the address of the slot for
// by-reference parameters). Value results come back boxed; void gives null.
using ScriptInvoker = ScriptObject* (*)(const ScriptMethod* method, ScriptObject* target, void** args);
// The same call with the result written to `result` instead of boxed: a value's own bytes, or
// the reference. For callers that read a value every frame (member paths) and must not
// allocate; declared methods with a result have one.
using ScriptResultInvoker = void (*)(const ScriptMethod* method, ScriptObject* target, void** args, void* result);

struct ScriptMethod
{
    const char* name = nullptr;
    ScriptClass* klass = nullptr;
    std::vector<ScriptType*> parameters;
    ScriptType* returnType = nullptr;
    uint16_t flags = kScriptMethodPublic;
    bool isGenericDefinition = false;
    ScriptInvoker invoker = nullptr;
    ScriptResultInvoker resultInvoker = nullptr;
    std::vector<ScriptClass*> attributes;
};

struct ScriptImage;

enum class ScriptClassCategory : uint8_t
{
    Class,
    ValueType,
    Enum,
    Interface,
    Array,
    GenericParameter,
};

struct ScriptClass
{
    // Known from the declaration alone ("shell").
    const char* name = nullptr;
    const char* nameSpace = nullptr;
    ScriptImage* image = nullptr;
    ScriptClass* parent = nullptr;
    ScriptClassCategory category = ScriptClassCategory::Class;
    uint32_t flags = kScriptClassPublic;
    // Boxed size for value types; the full object size (header included) otherwise.
    int32_t instanceSize = 0;
    // Size of an unboxed value (value types), or of a reference.
    int32_t valueSize = sizeof(void*);
    int32_t valueAlignment = alignof(void*);
    ScriptType type;
    ScriptType byReferenceType;
    // Arrays: the element class and size. Enums: the underlying class.
    ScriptClass* elementClass = nullptr;
    int32_t elementSize = 0;
    // Generic instances: the definition and the argument (the first, when there are several;
    // genericArguments lists them all for instances declared from C++ templates).
    ScriptClass* genericDefinition = nullptr;
    ScriptClass* genericArgument = nullptr;
    std::vector<ScriptClass*> genericArguments;
    bool isGenericDefinition = false;
    // Whether an instance (or an unboxed value) may hold collected references.
    bool hasReferences = true;

    // Object creation: zero fields with a valid C++ object, and the C++ default
    // constructor run in place. Null where the class cannot be instantiated.
    void (*createZeroed)(void* memory) = nullptr;
    void (*runConstructor)(void* object) = nullptr;

    // Declared members, filled by the class's declaration function on completion.
    std::vector<ScriptField*> fields;
    std::vector<ScriptMethod*> methods;
    std::vector<ScriptClass*> interfaces;
    std::vector<ScriptClass*> attributes;
    void (*declareMembers)(ScriptClass* klass) = nullptr;
    std::atomic<bool> complete{false};

    // Made on demand.
    std::atomic<ScriptClass*> arrayClass{nullptr};
    std::atomic<uint32_t> systemTypeHandle{0};
};

struct ScriptImage
{
    std::string name;
    std::vector<ScriptClass*> classes;
};

// Registry of images and classes.
namespace ScriptMetadata
{
ScriptImage* FindImage(const char* imageName);
ScriptImage* GetOrCreateImage(const char* imageName);
// Enters a class made from a declaration into its image and the completion queue.
void RegisterClass(ScriptClass* klass, const char* imageName);
// Fills the members of every class still waiting for them; cheap when none waits.
void CompleteClasses();
ScriptClass* FindClass(const ScriptImage* image, const char* nameSpace, const char* name);
// The array class of an element class (made once).
ScriptClass* GetArrayClass(ScriptClass* elementClass);
// Every class made so far, in creation order (array and generic instances included).
std::vector<ScriptClass*> GetAllClasses();
void SetupTypeRecords(ScriptClass* klass, ScriptTypeKind kind);
}
