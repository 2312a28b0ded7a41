// Attribute instances, method lookup by parameter types and type lookup by qualified name.
#include "Platform/ScriptRuntime/ScriptReflection.h"

#include <cstring>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace
{
// Keeps process-wide lists of factories for attribute instances, keyed by the address of the
// class, field or method that declares them, and answers reflection queries. Registration appends
// a factory under the table's mutex. A query copies the matching factories under that mutex and
// runs them after releasing it, so it builds new instances each time. Method lookup climbs from a
// class through its bases and compares parameter classes, while type lookup splits a qualified
// name into namespace, name and assembly and asks the metadata for the class.
struct DeclaredAttribute
{
    // Compared with the requested class before make runs, so attributes that are filtered out are
    // never constructed.
    ScriptClass* attributeClass;
    std::function<ScriptObject*()> make;
};

// Makers of each class's, field's and method's declared attributes, filled by members blocks.
struct DeclaredAttributeTable
{
    // Guards all three maps, for registration and for queries.
    std::mutex mutex;
    std::unordered_map<const ScriptClass*, std::vector<DeclaredAttribute>> byClass;
    std::unordered_map<const ScriptField*, std::vector<DeclaredAttribute>> byField;
    std::unordered_map<const ScriptMethod*, std::vector<DeclaredAttribute>> byMethod;
};

DeclaredAttributeTable& DeclaredAttributes()
{
    // Allocated on first use and never deleted, so the table outlives static destruction whatever
    // order that takes.
    static DeclaredAttributeTable* table = new DeclaredAttributeTable;
    return *table;
}

std::string TrimmedReflectionName(const std::string& text)
{
    // Strips spaces and tabs only. Text made of nothing else gives an empty string, which
    // GetTypeByQualifiedName treats as a missing name.
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

ScriptClass* FindReflectedClassInImage(const ScriptImage* image, const std::string& fullName)
{
    // Splits at the last dot: "A.B.C" gives namespace "A.B" and name "C". Without a dot the
    // namespace is an empty string, not null.
    std::size_t dot = fullName.rfind('.');
    std::string nameSpace = dot == std::string::npos ? std::string() : fullName.substr(0, dot);
    std::string name = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    return ScriptMetadata::FindClass(image, nameSpace.c_str(), name.c_str());
}

const ScriptImage* FindReflectedImageByAssemblyName(const std::string& assembly)
{
    // The name is tried as written first, so both "Game" and "Game.dll" reach an image registered
    // as "Game.dll".
    if (const ScriptImage* image = ScriptMetadata::FindImage(assembly.c_str()))
        return image;
    return ScriptMetadata::FindImage((assembly + ".dll").c_str());
}

enum class ReflectedParameterMatch
{
    None,
    Assignable,
    Exact,
};

ReflectedParameterMatch MatchReflectedParameters(const ScriptMethod* method,
                                                 const std::vector<ScriptClass*>& parameterClasses)
{
    if (method->parameters.size() != parameterClasses.size())
        return ReflectedParameterMatch::None;
    // Starts at the best result and can only drop from there, so a method without parameters is
    // exact for an empty list.
    ReflectedParameterMatch match = ReflectedParameterMatch::Exact;
    for (std::size_t i = 0; i < parameterClasses.size(); ++i)
    {
        const ScriptType* parameter = method->parameters[i];
        // The list holds plain classes and cannot ask for a reference, so a method with a
        // by-reference parameter never matches.
        if (parameter->byReference)
            return ReflectedParameterMatch::None;
        if (parameter->klass == parameterClasses[i])
            continue;
        // Interfaces count here, so a class fits a parameter of an interface it implements. A null
        // argument class fails, because ClassIsSubclassOf returns false for it.
        if (!ScriptRuntime::ClassIsSubclassOf(parameterClasses[i], parameter->klass, true))
            return ReflectedParameterMatch::None;
        match = ReflectedParameterMatch::Assignable;
    }
    return match;
}
}

namespace ScriptRuntimeDetail
{
void AddDeclaredAttribute(const ScriptClass* owner, ScriptClass* attributeClass, std::function<ScriptObject*()> make)
{
    DeclaredAttributeTable& table = DeclaredAttributes();
    std::lock_guard<std::mutex> lock(table.mutex);
    // Appending keeps registration order, and registering the same attribute twice yields two
    // instances.
    table.byClass[owner].push_back(DeclaredAttribute{attributeClass, std::move(make)});
}

void AddDeclaredFieldAttribute(const ScriptField* owner, ScriptClass* attributeClass,
                               std::function<ScriptObject*()> make)
{
    DeclaredAttributeTable& table = DeclaredAttributes();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.byField[owner].push_back(DeclaredAttribute{attributeClass, std::move(make)});
}

void AddDeclaredMethodAttribute(const ScriptMethod* owner, ScriptClass* attributeClass,
                                std::function<ScriptObject*()> make)
{
    DeclaredAttributeTable& table = DeclaredAttributes();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.byMethod[owner].push_back(DeclaredAttribute{attributeClass, std::move(make)});
}

ScriptString* AttributeArgument(const char* text)
{
    // Null text stays a null reference and does not become an empty string.
    return text != nullptr ? ScriptRuntime::StringNewUTF8(text) : nullptr;
}

ScriptObject* AttributeTypeArgument(ScriptType* type)
{
    return ScriptRuntime::TypeGetSystemType(type);
}
}

namespace
{
// byOwner selects which of the three maps to search, so one body serves classes, fields and
// methods.
template <class Owner>
ScriptArray* MakeDeclaredAttributes(
    std::unordered_map<const Owner*, std::vector<DeclaredAttribute>> DeclaredAttributeTable::*byOwner,
    const Owner* owner, ScriptClass* attributeClass)
{
    // Runs before the mutex is taken. The functions that add attributes lock the same
    // non-recursive mutex, so registering on this thread while it is held would deadlock.
    ScriptMetadata::CompleteClasses();
    ScriptClass* elementClass = attributeClass != nullptr ? attributeClass : ScriptClassOf<System::Attribute>();
    // Holds copies, because another thread may grow the stored vector once the lock is released.
    std::vector<std::function<ScriptObject*()>> makers;
    {
        DeclaredAttributeTable& table = DeclaredAttributes();
        std::lock_guard<std::mutex> lock(table.mutex);
        const auto& declaredByOwner = table.*byOwner;
        auto found = declaredByOwner.find(owner);
        if (found != declaredByOwner.end())
            for (const DeclaredAttribute& declared : found->second)
                if (attributeClass == nullptr ||
                    ScriptRuntime::ClassIsSubclassOf(declared.attributeClass, attributeClass, false))
                    makers.push_back(declared.make);
    }
    // Made outside the lock: an attribute's constructor is script code.
    ScriptArray* result = ScriptRuntime::ArrayNew(elementClass, static_cast<int32_t>(makers.size()));
    // With no makers the loop is skipped and the caller gets an array of length zero.
    for (std::size_t i = 0; i < makers.size(); ++i)
        *static_cast<ScriptObject**>(ScriptRuntime::ArrayElementAddress(result, static_cast<int32_t>(i))) = makers[i]();
    return result;
}
}

namespace ScriptRuntime
{
ScriptArray* ClassGetCustomAttributes(ScriptClass* klass, ScriptClass* attributeClass)
{
    return MakeDeclaredAttributes(&DeclaredAttributeTable::byClass, static_cast<const ScriptClass*>(klass), attributeClass);
}

ScriptArray* FieldGetCustomAttributes(const ScriptField* field, ScriptClass* attributeClass)
{
    return MakeDeclaredAttributes(&DeclaredAttributeTable::byField, field, attributeClass);
}

ScriptArray* MethodGetCustomAttributes(const ScriptMethod* method, ScriptClass* attributeClass)
{
    return MakeDeclaredAttributes(&DeclaredAttributeTable::byMethod, method, attributeClass);
}

bool ClassIsPrimitive(const ScriptClass* klass)
{
    // An enum has its own category and is rejected here, whatever its kind.
    if (klass == nullptr || klass->category != ScriptClassCategory::ValueType)
        return false;
    switch (klass->type.kind)
    {
    case kScriptTypeBoolean:
    case kScriptTypeChar:
    case kScriptTypeInt8:
    case kScriptTypeUInt8:
    case kScriptTypeInt16:
    case kScriptTypeUInt16:
    case kScriptTypeInt32:
    case kScriptTypeUInt32:
    case kScriptTypeInt64:
    case kScriptTypeUInt64:
    case kScriptTypeSingle:
    case kScriptTypeDouble:
    case kScriptTypeIntPtr:
    case kScriptTypeUIntPtr:
        return true;
    default:
        return false;
    }
}

ScriptMethod* ClassFindMethodByParameters(const ScriptClass* klass, const char* name,
                                          const std::vector<ScriptClass*>& parameterClasses, bool instanceOnly)
{
    if (klass == nullptr || name == nullptr)
        return nullptr;
    ScriptMetadata::CompleteClasses();
    // The nearest class wins over the better match: an assignable method on klass is returned even
    // when a base has an exact one.
    for (const ScriptClass* current = klass; current != nullptr; current = current->parent)
    {
        ScriptMethod* assignable = nullptr;
        for (ScriptMethod* method : current->methods)
        {
            if (std::strcmp(method->name, name) != 0 || method->isGenericDefinition)
                continue;
            if (instanceOnly && (method->flags & kScriptMethodStatic) != 0)
                continue;
            ReflectedParameterMatch match = MatchReflectedParameters(method, parameterClasses);
            if (match == ReflectedParameterMatch::Exact)
                return method;
            // Only the first assignable method in list order is kept; several candidates are not
            // ranked against each other. The scan goes on because an exact match may still follow.
            if (match == ReflectedParameterMatch::Assignable && assignable == nullptr)
                assignable = method;
        }
        if (assignable != nullptr)
            return assignable;
    }
    return nullptr;
}

std::string ClassGetAssemblyQualifiedName(const ScriptClass* klass)
{
    std::string name = TypeGetName(&klass->type);
    std::string image = ClassGetImageName(klass);
    // "Game.dll" becomes "Game"; the length test leaves a name that is just ".dll" alone.
    if (image.size() > 4 && image.compare(image.size() - 4, 4, ".dll") == 0)
        image.resize(image.size() - 4);
    if (!image.empty())
        name += ", " + image;
    return name;
}

ScriptClass* GetTypeByQualifiedName(const char* qualifiedName)
{
    if (qualifiedName == nullptr)
        return nullptr;
    std::string text = qualifiedName;
    std::size_t comma = text.find(',');
    std::string fullName = TrimmedReflectionName(text.substr(0, comma));
    if (fullName.empty())
        return nullptr;
    if (comma != std::string::npos)
    {
        // For "A.B, Game, Version=1" the commas are at 3 and 9, so 5 characters are taken and
        // trimmed to "Game". Without a second comma, next is npos and the oversized count makes
        // substr run to the end.
        std::size_t next = text.find(',', comma + 1);
        std::string assembly = TrimmedReflectionName(text.substr(comma + 1, next - comma - 1));
        const ScriptImage* image = FindReflectedImageByAssemblyName(assembly);
        // A named assembly that is not found ends the search; other images are not tried.
        return image != nullptr ? FindReflectedClassInImage(image, fullName) : nullptr;
    }
    if (ScriptClass* core = FindReflectedClassInImage(GetCoreLibraryImage(), fullName))
        return core;
    // Images are reached through the classes they hold. Comparing the result with klass returns
    // the first class, in list order, that its own image finds under this name.
    for (ScriptClass* klass : ScriptMetadata::GetAllClasses())
        if (klass->image != nullptr && FindReflectedClassInImage(klass->image, fullName) == klass)
            return klass;
    return nullptr;
}
}
