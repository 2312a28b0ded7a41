// The registry of images and classes: classes enter their image when first named (from
// static initialisers or on first use) and get their members on the next completion pass.
#include "Platform/ScriptRuntime/ScriptMetadata.h"

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace
{
// Holds the process-wide tables behind class lookup and turns partly filled class records into
// complete ones. RegisterClass enters a record and, if it has a declaration function, queues it;
// CompleteClasses drains that queue in order, running each function with the table mutex released.
// FindClass and GetAllClasses drain the queue before reading the tables. GetArrayClass builds
// array classes on request and caches each on its element class. Where both mutexes are needed,
// completionMutex is taken before mutex.
struct Registry
{
    // Guards the tables; never held while a class's declaration code runs, so that naming
    // a class for the first time (which takes it) cannot wait on a completing thread.
    std::recursive_mutex mutex;
    // Serialises completion passes.
    std::recursive_mutex completionMutex;
    std::vector<ScriptImage*> images;
    std::unordered_map<std::string, ScriptClass*> classesByFullName; // "image|namespace|name"
    std::vector<ScriptClass*> allClasses;
    std::vector<ScriptClass*> waiting;
    // Lets CompleteClasses return without a lock. It drops to zero only when a pass finds the
    // queue empty, not when the last class is taken out, so other threads still wait while that
    // class is being declared.
    std::atomic<size_t> waitingCount{0};
};

Registry& GetRegistry()
{
    // Allocated on first use and never destroyed, so static initialisers in any order, and code
    // running at exit, can reach it.
    static Registry* registry = new Registry;
    return *registry;
}

std::string FullKey(const ScriptImage* image, const char* nameSpace, const char* name)
{
    // Image "A", namespace "N" and class "C" give "A|N|C"; an empty namespace gives "A||C".
    // Neither pointer may be null.
    std::string key = image->name;
    key += '|';
    key += nameSpace;
    key += '|';
    key += name;
    return key;
}

bool ValueHoldsReferences(const ScriptClass* klass)
{
    for (const ScriptField* field : klass->fields)
    {
        // Statics live outside the instance, so they do not count.
        if ((field->flags & kScriptFieldStatic) != 0)
            continue;
        const ScriptClass* fieldClass = field->type->klass;
        switch (field->type->kind)
        {
        case kScriptTypeString:
        case kScriptTypeClass:
        case kScriptTypeObject:
        case kScriptTypeArray:
        case kScriptTypeGenericInstance:
            return true;
        case kScriptTypeValueType:
            // An embedded struct not yet completed counts as holding references.
            if (fieldClass->category == ScriptClassCategory::ValueType && fieldClass->hasReferences)
                return true;
            // Enums and completed structs without references end up here, and the scan goes on to
            // the next field.
            break;
        default:
            break;
        }
    }
    return false;
}

ScriptImage* FindImageLocked(Registry& registry, const char* imageName)
{
    for (ScriptImage* image : registry.images)
        if (image->name == imageName)
            return image;
    return nullptr;
}
}

namespace ScriptMetadata
{
ScriptImage* FindImage(const char* imageName)
{
    Registry& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    return FindImageLocked(registry, imageName);
}

ScriptImage* GetOrCreateImage(const char* imageName)
{
    Registry& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    if (ScriptImage* image = FindImageLocked(registry, imageName))
        return image;
    ScriptImage* image = new ScriptImage;
    image->name = imageName;
    registry.images.push_back(image);
    return image;
}

void RegisterClass(ScriptClass* klass, const char* imageName)
{
    Registry& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    registry.allClasses.push_back(klass);
    // With no image name the class is listed in allClasses only: FindClass cannot reach it, and
    // klass->image stays as the caller set it.
    if (imageName != nullptr)
    {
        ScriptImage* image = GetOrCreateImage(imageName);
        klass->image = image;
        image->classes.push_back(klass);
        // emplace keeps the first entry, so a later class with the same key does not replace it in
        // name lookups.
        registry.classesByFullName.emplace(FullKey(image, klass->nameSpace, klass->name), klass);
    }
    if (klass->declareMembers != nullptr)
    {
        registry.waiting.push_back(klass);
        registry.waitingCount.store(registry.waiting.size(), std::memory_order_release);
    }
    else
        klass->complete.store(true, std::memory_order_release);
}

void CompleteClasses()
{
    Registry& registry = GetRegistry();
    if (registry.waitingCount.load(std::memory_order_acquire) == 0)
        return;
    std::lock_guard<std::recursive_mutex> completionLock(registry.completionMutex);
    // Declaring members may name new classes, which join the queue; run until it is empty.
    for (;;)
    {
        ScriptClass* klass;
        {
            std::lock_guard<std::recursive_mutex> lock(registry.mutex);
            if (registry.waiting.empty())
            {
                // Reset under the mutex that RegisterClass also takes, so a class registered just
                // afterwards raises the count again.
                registry.waitingCount.store(0, std::memory_order_release);
                return;
            }
            klass = registry.waiting.front();
            registry.waiting.erase(registry.waiting.begin());
        }
        klass->declareMembers(klass);
        if (klass->category == ScriptClassCategory::ValueType)
            klass->hasReferences = ValueHoldsReferences(klass);
        // Stored last with release order: a thread that reads true with acquire order also sees
        // the members and hasReferences.
        klass->complete.store(true, std::memory_order_release);
    }
}

ScriptClass* FindClass(const ScriptImage* image, const char* nameSpace, const char* name)
{
    if (image == nullptr || nameSpace == nullptr || name == nullptr)
        return nullptr;
    // Must run before the lock below is taken; otherwise declaration code would run under the
    // table mutex and the lock order would be reversed.
    CompleteClasses();
    Registry& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    auto found = registry.classesByFullName.find(FullKey(image, nameSpace, name));
    return found != registry.classesByFullName.end() ? found->second : nullptr;
}

void SetupTypeRecords(ScriptClass* klass, ScriptTypeKind kind)
{
    klass->type.kind = kind;
    // The records point back into their own class, so a ScriptClass has to stay at one address.
    klass->type.klass = klass;
    klass->byReferenceType.kind = kind;
    klass->byReferenceType.klass = klass;
    klass->byReferenceType.byReference = true;
}

ScriptClass* GetArrayClass(ScriptClass* elementClass)
{
    if (elementClass == nullptr)
        return nullptr;
    if (ScriptClass* existing = elementClass->arrayClass.load(std::memory_order_acquire))
        return existing;
    Registry& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    // Checked again under the lock, since another thread may have made the class after the first
    // check.
    if (ScriptClass* existing = elementClass->arrayClass.load(std::memory_order_acquire))
        return existing;

    ScriptClass* klass = new ScriptClass;
    std::string name = std::string(elementClass->name) + "[]";
    // The record needs its own copy because the local string dies on return.
    klass->name = strdup(name.c_str());
    klass->nameSpace = elementClass->nameSpace;
    klass->image = elementClass->image;
    klass->parent = ScriptClassOf<ScriptArray>();
    klass->category = ScriptClassCategory::Array;
    klass->flags = kScriptClassPublic | kScriptClassSealed | kScriptClassSerializable;
    // Covers only the part before the elements: five elements of 12 bytes would run from byte 24
    // to byte 84.
    klass->instanceSize = static_cast<int32_t>(ScriptArray::kDataOffset);
    klass->elementClass = elementClass;
    bool elementIsValue = elementClass->category == ScriptClassCategory::ValueType ||
                          elementClass->category == ScriptClassCategory::Enum;
    klass->elementSize = elementIsValue ? elementClass->valueSize : static_cast<int32_t>(sizeof(void*));
    // An element struct still awaiting completion has hasReferences at its default of true, so its
    // array is marked as holding references too.
    klass->hasReferences = !elementIsValue || elementClass->hasReferences;
    klass->createZeroed = klass->parent->createZeroed;
    SetupTypeRecords(klass, kScriptTypeArray);
    RegisterClass(klass, nullptr);
    // Published last, because the first check reads this pointer without the lock and must find a
    // finished record.
    elementClass->arrayClass.store(klass, std::memory_order_release);
    return klass;
}

std::vector<ScriptClass*> GetAllClasses()
{
    CompleteClasses();
    Registry& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    // Returns a copy, so callers can walk it without the lock while other classes are registered.
    return registry.allClasses;
}
}
