// Class records made from C++ declarations: declared classes and structs, enums, generic
// list instances, and their fields and methods.
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

#include <cassert>
#include <cstring>

#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace ScriptRuntimeDetail
{
namespace
{
// Value-type boxes need a header with a valid vtable; the value follows it, zeroed.
class BoxHeader : public ScriptObject
{
};

// Serves boxes of every value type and enum made here, since the header is the same whatever value
// follows it.
void CreateBoxHeader(void* memory)
{
    CreateZeroed<BoxHeader>(memory);
}
}

// Fills a new class record by category and registers it. Members are not declared here:
// declareMembers is only stored in the record. For an interface the parent, sizes and creation
// callbacks are ignored. The record is allocated with new and not released here.
ScriptClass* NewDeclaredClass(const char* image, const char* nameSpace, const char* name, ScriptClass* parent,
                              ScriptClassCategory category, std::size_t size, std::size_t alignment,
                              void (*createZeroed)(void*), void (*runConstructor)(void*),
                              void (*declareMembers)(ScriptClass*))
{
    ScriptClass* klass = new ScriptClass;
    klass->name = name;
    klass->nameSpace = nameSpace;
    klass->category = category;
    klass->declareMembers = declareMembers;
    switch (category)
    {
    case ScriptClassCategory::Interface:
        klass->flags = kScriptClassPublic | kScriptClassInterface | kScriptClassAbstract;
        ScriptMetadata::SetupTypeRecords(klass, kScriptTypeClass);
        break;
    case ScriptClassCategory::ValueType:
    case ScriptClassCategory::Enum:
        // A plain struct may pass a null parent and then derives from System.ValueType;
        // MakeEnumClass passes System.Enum.
        klass->parent = parent != nullptr ? parent : ScriptClassOf<System::ValueType>();
        klass->flags = kScriptClassPublic | kScriptClassSealed;
        // Two sizes are kept: the bare value, as it lies in a field or array, and the box with the
        // object header in front. A struct of 8 bytes has valueSize 8 and instanceSize
        // kScriptObjectHeaderSize + 8.
        klass->valueSize = static_cast<int32_t>(size);
        klass->valueAlignment = static_cast<int32_t>(alignment);
        klass->instanceSize = static_cast<int32_t>(kScriptObjectHeaderSize + size);
        // The createZeroed and runConstructor arguments are not used for value types; a box only
        // needs its header set up.
        klass->createZeroed = &CreateBoxHeader;
        // Known once the members are declared; until then assume references.
        klass->hasReferences = category == ScriptClassCategory::ValueType;
        ScriptMetadata::SetupTypeRecords(klass, kScriptTypeValueType);
        break;
    default:
        klass->parent = parent;
        // For a class, size already covers the whole object, so no header is added, unlike the
        // boxes above.
        klass->instanceSize = static_cast<int32_t>(size);
        klass->createZeroed = createZeroed;
        klass->runConstructor = runConstructor;
        ScriptMetadata::SetupTypeRecords(klass, kScriptTypeClass);
        break;
    }
    // Comes after the switch, so the category's flags, sizes and type records are in place when
    // the class is registered.
    ScriptMetadata::RegisterClass(klass, image);
    return klass;
}

// An enum is aligned to its own size, so the size is passed twice. The callbacks can be null
// because boxes get their header from CreateBoxHeader.
ScriptClass* MakeEnumClass(const char* image, const char* nameSpace, const char* name, ScriptClass* underlying,
                           std::size_t size)
{
    // Registered complete: an enum declares no members here.
    ScriptClass* klass = NewDeclaredClass(image, nameSpace, name, ScriptClassOf<System::Enum>(),
                                          ScriptClassCategory::Enum, size, size, nullptr, nullptr, nullptr);
    klass->elementClass = underlying;
    return klass;
}

// Builds the record for a list of one element type. Nothing here looks for an existing record, so
// two calls with the same element class make two.
ScriptClass* MakeGenericListClass(ScriptClass* elementClass, std::size_t instanceSize, void (*createZeroed)(void*),
                                  void (*runConstructor)(void*), void (*declareMembers)(ScriptClass*))
{
    ScriptClass* klass = new ScriptClass;
    // Lists of all element types share this name; genericArgument is what tells them apart.
    klass->name = "List`1";
    klass->nameSpace = "System.Collections.Generic";
    klass->parent = ScriptClassOf<ScriptObject>();
    klass->flags = kScriptClassPublic | kScriptClassSerializable;
    klass->instanceSize = static_cast<int32_t>(instanceSize);
    klass->createZeroed = createZeroed;
    klass->runConstructor = runConstructor;
    klass->declareMembers = declareMembers;
    klass->genericDefinition = ListDefinitionClass();
    klass->genericArgument = elementClass;
    ScriptMetadata::SetupTypeRecords(klass, kScriptTypeGenericInstance);
    // Instances belong to the core library but are not found by name there.
    klass->image = ScriptMetadata::GetOrCreateImage(kCoreLibraryName);
    ScriptMetadata::RegisterClass(klass, nullptr);
    return klass;
}

// The struct must have been registered under this image and name before the call, which the assert
// checks in debug builds. The returned type is part of the class record, so it must not be freed
// by itself.
ScriptType* NamedStructType(const char* image, const char* nameSpace, const char* name)
{
    ScriptClass* klass = ScriptMetadata::FindClass(ScriptMetadata::FindImage(image), nameSpace, name);
    assert(klass != nullptr && klass->category == ScriptClassCategory::ValueType);
    return &klass->type;
}

// Appends in call order and does not check for a duplicate name. A static field passes the address
// of its storage, an instance field its offset within the object.
ScriptField* AddField(ScriptClass* klass, const char* name, ScriptType* type, int32_t offset, void* staticAddress,
                      uint16_t flags)
{
    ScriptField* field = new ScriptField;
    field->name = name;
    field->type = type;
    field->flags = flags;
    field->parent = klass;
    field->offset = offset;
    field->staticAddress = staticAddress;
    klass->fields.push_back(field);
    return field;
}

void AddEnumMember(ScriptClass* klass, const char* name, const void* value, std::size_t size)
{
    // The size must match the enum's valueSize, as exactly that many bytes are copied below; an
    // enum over int32_t has four.
    assert(klass->category == ScriptClassCategory::Enum && size == static_cast<std::size_t>(klass->valueSize));
    // The value lives as long as the class record, like every static field's storage.
    void* storage = ::operator new(size);
    // The bytes are copied, so the caller's value may be a temporary.
    std::memcpy(storage, value, size);
    // The member's type is the enum itself, not its underlying type. The offset is -1 because the
    // value is found through the static address and has no place in an instance.
    AddField(klass, name, &klass->type, -1, storage, kScriptFieldPublic | kScriptFieldStatic | kScriptFieldLiteral);
}

// A name may be added more than once, which is how overloads such as the two ToString methods of
// DateTime get a record each. The returned pointer is the one kept in the class's list, so the
// caller does not own it.
ScriptMethod* AddMethod(ScriptClass* klass, const char* name, ScriptType* returnType,
                        std::vector<ScriptType*> parameters, uint16_t flags, ScriptInvoker invoker)
{
    ScriptMethod* method = new ScriptMethod;
    method->name = name;
    method->klass = klass;
    method->returnType = returnType;
    method->parameters = std::move(parameters);
    method->flags = flags;
    method->invoker = invoker;
    klass->methods.push_back(method);
    return method;
}
}
