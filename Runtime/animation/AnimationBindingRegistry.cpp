/*
 * Resolves a clip curve to something that can be read or written directly, then moves values
 * through it. BindNumber and BindReference clear the result and choose one path: a registered
 * custom binding, a script field, a native field or, for numbers, the active flag of a game
 * object. The field paths find the component, fetch or build its table of hash-sorted records, and
 * let FieldBindingTable::Bind turn a record into an address. The read and write functions need
 * just the BoundValue, not the registry. Tables stay cached in the registry until FreeScriptTables
 * or its destructor releases them.
 */
#include "Runtime/animation/AnimationBindingRegistry.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/core/process/StaticInitializers.h"
#include "Runtime/core/searches/GameObjectSearches.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptBehaviourPropertyBinding.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/serialize/TypeTree.h"

namespace
{
constexpr ClassID kRegistryGameObjectClass = 1;
constexpr ClassID kRegistryAnimatorClass = 95;
constexpr ClassID kRegistryScriptBehaviourClass = 114;
constexpr ClassID kRegistryScriptAssetClass = 115;
constexpr uint32_t kRegistryShowAsBoolMetaFlag = 0x100;
constexpr uint32_t kRegistryNotAnimatableMetaFlag = 0x800000;
constexpr float kRegistryBoolThreshold = 0.001f;

// Set to null by constant initialization, so GetAnimationBindingRegistry works even when another
// file's static initializer calls it before the initializers here have run.
AnimationBindingRegistry* gRegistry = nullptr;
// The registry's constructor stores this object's address in a custom slot, so it needs static
// lifetime.
const ScriptBehaviourPropertyBinding gScriptBehaviourPropertyBinding;

// The comma expression exists to run the registration call while statics are initialized; the bool
// itself carries no information.
const bool gRegistryRegistered =
    (RegisterStaticInitAndCleanup(&CreateAnimationBindingRegistry, &DestroyAnimationBindingRegistry, 0), true);

// Curves interpolate, so a bool counts as true by distance from zero in either direction. The
// comparison is strict: 0.0005 and exactly 0.001f are false, 0.5 and -0.5 are true, and NaN is
// false because both comparisons fail.
bool IsAnimatedTrue(float value)
{
    return value > kRegistryBoolThreshold || value < -kRegistryBoolThreshold;
}

// The not-animatable flag is tested first and overrides the type. A UInt8 counts as a bool only
// when its show-as-bool flag is set; any other type, integers included, gives kBoundNothing.
int32_t RegistryNodeKind(const TypeTree& node)
{
    if ((node.m_MetaFlag & kRegistryNotAnimatableMetaFlag) != 0)
        return kBoundNothing;
    const std::string_view type(node.m_Type.data(), node.m_Type.size());
    if (type == "float")
        return kBoundFloatField;
    if (type == "bool")
        return kBoundBoolField;
    if (type == "UInt8" && (node.m_MetaFlag & kRegistryShowAsBoolMetaFlag) != 0)
        return kBoundBoolField;
    return kBoundNothing;
}

// The script field of that name in the class or its bases.
ScriptField* FindAnimatedScriptField(ScriptingClassPtr klass, const char* name)
{
    // Starts at the class itself, so a field declared in a derived class is found before one of
    // the same name in a base.
    for (; klass != nullptr; klass = ScriptRuntime::ClassGetParent(klass))
    {
        if (ScriptField* field = ScriptRuntime::ClassGetFieldFromName(klass, name))
            return field;
    }
    return nullptr;
}

// The engine class a top-level script field refers to, or -1 when it is not an object
// reference that curves may drive (script behaviours are excluded).
ClassID ReferencedEngineClass(ScriptingClassPtr scriptClass, const TypeTree& node, int32_t& offset)
{
    // The copy supplies the terminating null that the lookup by C string relies on.
    const std::string name(node.m_Name.data(), node.m_Name.size());
    ScriptField* field = FindAnimatedScriptField(scriptClass, name.c_str());
    if (field == nullptr)
        return -1;
    ScriptType* type = ScriptRuntime::FieldGetType(field);
    if (type == nullptr || ScriptRuntime::TypeGetKind(type) != kScriptTypeClass)
        return -1;
    // Class IDs 0 and -1 are treated as no usable engine class. The offset is written only after
    // every test has passed, so callers must initialize it themselves.
    const ClassID classID = ScriptingClassToClassID(ScriptRuntime::TypeGetClass(type));
    if (classID == 0 || classID == -1 || classID == kRegistryScriptBehaviourClass)
        return -1;
    offset = ScriptRuntime::FieldGetOffset(field);
    return classID;
}

// Collects the animatable fields while walking a type tree. A null scriptClass selects native
// mode, where instance and instanceSize play no part.
struct FieldTableBuilder
{
    ScriptingClassPtr scriptClass;
    const uint8_t* instance;
    int32_t instanceSize;
    std::vector<FieldBindingTable::Record> records;

    void Walk(const TypeTree& node, uint32_t parentHash, bool topLevel)
    {
        // The hash covers the dotted path from the top-level field down, built by continuing the
        // parent's CRC instead of joining strings. A child "x" of "m_Offset" gets the CRC-32 of
        // "m_Offset.x", the same value ComputeAnimationCRC32 gives for that whole text.
        const uint32_t hash = topLevel ? ContinueAnimationCRC32(0, node.m_Name.data(), node.m_Name.size())
                                       : ContinueAnimationCRC32(ContinueAnimationCRC32(parentHash, ".", 1),
                                                                node.m_Name.data(), node.m_Name.size());
        const int32_t kind = RegistryNodeKind(node);
        if (scriptClass == nullptr)
        {
            // A byte offset of -1 marks a node without a fixed place in the object, so it gets no
            // record.
            if (kind != kBoundNothing && node.m_ByteOffset != -1)
                records.push_back({hash, node.m_ByteOffset, kind, -1});
        }
        else
        {
            // For scripts the node's direct pointer is turned into an offset within the instance.
            // The range test drops values stored elsewhere, such as those in the behaviour's
            // native part, whose distance from the instance would be meaningless as an offset.
            const uint8_t* pointer = static_cast<const uint8_t*>(node.m_DirectPtr);
            if (kind != kBoundNothing && pointer != nullptr && pointer >= instance && pointer - instance < instanceSize)
                records.push_back({hash, static_cast<int32_t>(pointer - instance), kind, -1});
            int32_t offset = 0;
            // Reference fields are recorded only at the top level and only when the node is not
            // already a number, so one node never yields two records.
            if (topLevel && kind == kBoundNothing)
            {
                const ClassID referenced = ReferencedEngineClass(scriptClass, node, offset);
                if (referenced != -1 && offset >= 0 && offset < instanceSize)
                    records.push_back({hash, offset, kBoundReferenceField, referenced});
            }
        }
        // Children are visited even when the node itself gave no record: the not-animatable flag
        // excludes the flagged node, not what lies below it.
        for (const TypeTree& child : node.m_Children)
            Walk(child, hash, false);
    }
};
}

// Pass 0 as crc to start a new checksum, or an earlier result to extend it. The length is narrowed
// to zlib's uInt, so one call must stay within that type's range.
uint32_t ContinueAnimationCRC32(uint32_t crc, const char* bytes, size_t length)
{
    return static_cast<uint32_t>(crc32(crc, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(length)));
}

uint32_t ComputeAnimationCRC32(const char* text)
{
    return ContinueAnimationCRC32(0, text, std::strlen(text));
}

// ---- Field tables ----

FieldBindingTable* FieldBindingTable::Build(Object& object, ScriptingClassPtr scriptClass, ScriptingObjectPtr instance)
{
    TypeTree tree;
    // The tree is temporary: the records copy out the hashes and offsets, and the finished table
    // keeps no reference to it.
    BuildTypeTree(object, tree, 0);
    FieldTableBuilder builder{scriptClass, reinterpret_cast<const uint8_t*>(instance),
                         scriptClass != nullptr ? ScriptRuntime::ClassGetInstanceSize(scriptClass) : 0,
                         {}};
    // The root node is skipped, so hashed paths begin with the field name and carry no prefix for
    // the object.
    for (const TypeTree& child : tree.m_Children)
        builder.Walk(child, 0, true);
    // Bind does a binary search, which gives right answers only on records in ascending hash
    // order.
    std::sort(builder.records.begin(), builder.records.end(),
              [](const Record& a, const Record& b) { return a.hash < b.hash; });

    // Header and records share one block. A record is four 32-bit values, 16 bytes, so three
    // records add 48 bytes after the header, where GetRecords looks for them.
    const size_t bytes = sizeof(FieldBindingTable) + builder.records.size() * sizeof(Record);
    void* memory = std::malloc(bytes);
    if (memory == nullptr)
        return nullptr;
    FieldBindingTable* table = new (memory) FieldBindingTable();
    table->m_ScriptClass = scriptClass;
    table->m_ClassID = object.GetClassID();
    table->m_Count = static_cast<uint32_t>(builder.records.size());
    if (!builder.records.empty())
        std::memcpy(static_cast<void*>(table + 1), builder.records.data(), builder.records.size() * sizeof(Record));
    return table;
}

// Build places the table in malloc memory, so it must be released here by an explicit destructor
// call and free; a plain delete would not match.
void FieldBindingTable::Destroy(FieldBindingTable* table)
{
    if (table == nullptr)
        return;
    table->~FieldBindingTable();
    std::free(table);
}

// The base must point to an object with the layout the table was built from, since the stored
// offset is added to it without any check.
int FieldBindingTable::Bind(const GenericBinding& binding, uint8_t* base, Object& owner, BoundValue& bound) const
{
    const Record* begin = GetRecords();
    const Record* end = begin + m_Count;
    const Record* found = std::lower_bound(begin, end, binding.attribute,
                                           [](const Record& record, uint32_t hash) { return record.hash < hash; });
    // lower_bound returns the first record not below the wanted hash, which may belong to a
    // different field, so equality has to be tested too.
    if (found == end || found->hash != binding.attribute)
        return kAnimationBindingUnbound;
    bound.targetPtr = base + found->offset;
    bound.kind = found->kind;
    bound.targetObject = &owner;
    bound.referenceClassID = found->classID;
    if (binding.isPPtrCurve == 0)
    {
        if (found->kind == kBoundBoolField)
            return kAnimationBindingBoolValue;
        if (found->kind == kBoundFloatField)
            return kAnimationBindingFloatValue;
    }
    else if (found->kind == kBoundReferenceField)
        return found->classID;
    // The record exists but its kind does not suit the curve, for example a float field asked for
    // by a reference curve. The fields filled above are wiped so that no usable address is left
    // beside the unbound code.
    bound.Clear();
    return kAnimationBindingUnbound;
}

// ---- Registry ----

AnimationBindingRegistry::AnimationBindingRegistry() : m_IsActiveHash(ComputeAnimationCRC32("m_IsActive"))
{
    // The scripting bridge's binding of a behaviour's enabled flag joins at start.
    Register(kRegistryScriptBehaviourClass, kScriptBehaviourPropertyBindingType, &gScriptBehaviourPropertyBinding);
}

// Only the field tables are freed; the custom binding objects belong to whoever registered them.
AnimationBindingRegistry::~AnimationBindingRegistry()
{
    FreeScriptTables();
    for (FieldBindingTable*& table : m_NativeTables)
    {
        FieldBindingTable::Destroy(table);
        table = nullptr;
    }
}

// Slots 0 to 24 are accepted and anything else is ignored silently. Slot 0 can be filled, but
// BindNumber and BindReference read custom type 0 as "not custom" and never look there.
void AnimationBindingRegistry::Register(ClassID classID, int customType, const IAnimationBinding* binding)
{
    if (customType < 0 || customType >= kCustomBindingCount)
        return;
    m_Registrations.push_back({classID, customType});
    m_CustomBindings[customType] = binding;
}

// Clears the slot for later binds only. A BoundValue made earlier holds its own copy of the
// binding pointer, so the binding object must outlive those values as well.
void AnimationBindingRegistry::Unregister(int customType)
{
    if (customType < 0 || customType >= kCustomBindingCount)
        return;
    m_CustomBindings[customType] = nullptr;
    std::erase_if(m_Registrations, [&](const Registration& entry) { return entry.customType == customType; });
}

const IAnimationBinding* AnimationBindingRegistry::GetBinding(int customType) const
{
    return customType >= 0 && customType < kCustomBindingCount ? m_CustomBindings[customType] : nullptr;
}

ClassID AnimationBindingRegistry::GetRegisteredClassID(int customType) const
{
    // Searched from the back because Register appends without removing older entries: after class
    // 114 and then 95 for one custom type, the answer is 95.
    for (auto it = m_Registrations.rbegin(); it != m_Registrations.rend(); ++it)
    {
        if (it->customType == customType)
            return it->classID;
    }
    return 0;
}

const FieldBindingTable* AnimationBindingRegistry::GetNativeTable(ClassID classID) const
{
    return classID >= 0 && classID < kNativeTableCount ? m_NativeTables[classID] : nullptr;
}

// The vector holds raw pointers, so each table is destroyed before the list is cleared. The next
// script bind builds its table again.
void AnimationBindingRegistry::FreeScriptTables()
{
    for (FieldBindingTable* table : m_ScriptTables)
        FieldBindingTable::Destroy(table);
    m_ScriptTables.clear();
}

namespace
{
// The component a binding names: for script components the first behaviour of the binding's
// script (any behaviour when the reference is not a script asset), else the first component
// deriving from the class.
Component* FindRegistryBindingTarget(const GenericBinding& binding, GameObject& gameObject)
{
    if (binding.classID == kRegistryScriptBehaviourClass)
    {
        Object* script = binding.script != 0 ? DereferencePPtr(binding.script) : nullptr;
        if (script != nullptr && !script->IsDerivedFromClass(kRegistryScriptAssetClass))
            script = nullptr;
        return FindComponentOfClassOrScript(gameObject, kRegistryScriptBehaviourClass, script);
    }
    return gameObject.QueryComponentDerivedFrom(binding.classID);
}
}

int AnimationBindingRegistry::BindCustom(const GenericBinding& binding, Transform& transform, BoundValue& bound)
{
    GameObject* gameObject = transform.GetGameObject();
    const IAnimationBinding* custom = GetBinding(binding.customType);
    Component* target = gameObject != nullptr ? FindRegistryBindingTarget(binding, *gameObject) : nullptr;
    if (target == nullptr || custom == nullptr)
        return kAnimationBindingUnbound;
    // The custom binding fills a local candidate, so a refused bind leaves the caller's bound
    // value cleared whatever was written before the refusal.
    BoundValue candidate;
    // The kind holds the custom type, which can equal a field kind: custom type 5 looks like a
    // float field. A set customBinding is what tells them apart when reading and writing.
    candidate.kind = binding.customType;
    candidate.customBinding = custom;
    candidate.targetObject = target;
    const int code = custom->Bind(*target, binding, candidate);
    if (code == kAnimationBindingUnbound)
        return kAnimationBindingUnbound;
    bound = candidate;
    return code;
}

int AnimationBindingRegistry::BindScriptField(const GenericBinding& binding, Transform& transform, BoundValue& bound)
{
    GameObject* gameObject = transform.GetGameObject();
    Component* target = gameObject != nullptr ? FindRegistryBindingTarget(binding, *gameObject) : nullptr;
    if (target == nullptr)
        return kAnimationBindingUnbound;
    // The cast relies on both callers coming here only for the script behaviour class.
    ScriptBehaviour& behaviour = static_cast<ScriptBehaviour&>(*target);
    ScriptingObjectPtr instance = behaviour.GetInstance();
    ScriptingClassPtr scriptClass = behaviour.GetScriptClass();
    if (instance == nullptr || scriptClass == nullptr)
        return kAnimationBindingUnbound;
    FieldBindingTable* table = nullptr;
    // One table serves every instance of a script class because its offsets are relative to the
    // instance. The first behaviour bound supplies the type tree it is built from.
    for (FieldBindingTable* candidate : m_ScriptTables)
    {
        if (candidate->GetScriptClass() == scriptClass)
        {
            table = candidate;
            break;
        }
    }
    if (table == nullptr)
    {
        table = FieldBindingTable::Build(behaviour, scriptClass, instance);
        if (table == nullptr)
            return kAnimationBindingUnbound;
        m_ScriptTables.push_back(table);
    }
    // The bound value receives a raw address inside this script instance, so it is usable only as
    // long as the instance stays there.
    return table->Bind(binding, reinterpret_cast<uint8_t*>(instance), behaviour, bound);
}

int AnimationBindingRegistry::BindNativeField(const GenericBinding& binding, Transform& transform, BoundValue& bound)
{
    GameObject* gameObject = transform.GetGameObject();
    Component* target = gameObject != nullptr ? FindRegistryBindingTarget(binding, *gameObject) : nullptr;
    if (target == nullptr)
        return kAnimationBindingUnbound;
    // Tables are kept by the component's own class: a subclass found for a base class id has
    // a layout of its own, and another class's offsets must never be written into it.
    const ClassID ownClass = target->GetClassID();
    if (ownClass < 0 || ownClass >= kNativeTableCount)
        return kAnimationBindingUnbound;
    // A reference to the slot, so that a table built below is cached in the registry. A failed
    // build leaves null and is tried again at the next bind.
    FieldBindingTable*& table = m_NativeTables[ownClass];
    if (table == nullptr)
        table = FieldBindingTable::Build(*target, nullptr, nullptr);
    if (table == nullptr)
        return kAnimationBindingUnbound;
    return table->Bind(binding, reinterpret_cast<uint8_t*>(target), *target, bound);
}

int AnimationBindingRegistry::BindNumber(const GenericBinding& binding, Transform& transform, BoundValue& bound)
{
    bound.Clear();
    // Custom types come first, so a custom curve on a script, Animator or game object never
    // reaches the class branches below.
    if (binding.customType != 0)
        return BindCustom(binding, transform, bound);
    if (binding.classID == kRegistryScriptBehaviourClass)
        return BindScriptField(binding, transform, bound);
    // Reports a float curve while bound stays cleared: there is no storage behind it, and the
    // caller must handle the value by other means.
    if (binding.classID == kRegistryAnimatorClass)
        return kAnimationBindingFloatValue;
    if (binding.classID == kRegistryGameObjectClass)
    {
        // The animated root cannot drive its own active flag.
        GameObject* gameObject = transform.GetGameObject();
        if (binding.attribute != m_IsActiveHash || binding.path == 0 || gameObject == nullptr)
            return kAnimationBindingUnbound;
        bound.kind = kBoundGameObjectActive;
        bound.targetObject = gameObject;
        return kAnimationBindingBoolValue;
    }
    return BindNativeField(binding, transform, bound);
}

// Object references bind through custom bindings and script fields alone; a reference curve on a
// native component field or a game object stays unbound.
int AnimationBindingRegistry::BindReference(const GenericBinding& binding, Transform& transform, BoundValue& bound)
{
    bound.Clear();
    if (binding.customType != 0)
        return BindCustom(binding, transform, bound);
    if (binding.classID == kRegistryScriptBehaviourClass)
        return BindScriptField(binding, transform, bound);
    return kAnimationBindingUnbound;
}

void CreateAnimationBindingRegistry()
{
    if (gRegistry == nullptr)
        gRegistry = new AnimationBindingRegistry();
}

// Resetting the pointer lets a later Get build a new registry. That one starts with just the
// constructor's registration, and references obtained earlier are dead.
void DestroyAnimationBindingRegistry()
{
    delete gRegistry;
    gRegistry = nullptr;
}

AnimationBindingRegistry& GetAnimationBindingRegistry()
{
    CreateAnimationBindingRegistry();
    return *gRegistry;
}

// ---- Reading and writing ----

// A custom binding decides first: its index may equal a field kind.
float ReadBoundFloat(const BoundValue& bound)
{
    if (bound.customBinding != nullptr)
        return bound.customBinding->ReadFloat(bound);
    switch (bound.kind)
    {
    case kBoundFloatField:
        return *static_cast<const float*>(bound.targetPtr);
    case kBoundBoolField:
        return *static_cast<const uint8_t*>(bound.targetPtr) != 0 ? 1.0f : 0.0f;
    case kBoundGameObjectActive:
        return static_cast<GameObject*>(bound.targetObject)->IsActive() ? 1.0f : 0.0f;
    default:
        return 0.0f;
    }
}

// A plain float field falls into the default case and is not written, so callers should enter
// through WriteBoundFloat, which handles that kind itself.
bool WriteBoundFloatOther(const BoundValue& bound, float value)
{
    if (bound.customBinding != nullptr)
    {
        bound.customBinding->WriteFloat(bound, value);
        return false;
    }
    switch (bound.kind)
    {
    case kBoundBoolField:
    {
        uint8_t* field = static_cast<uint8_t*>(bound.targetPtr);
        // The byte is stored as exactly 0 or 1. A field holding 2 that is driven true becomes 1
        // and is reported as changed.
        const uint8_t stored = IsAnimatedTrue(value) ? 1 : 0;
        const bool changed = *field != stored;
        *field = stored;
        return changed;
    }
    // SetActive is called on every write, whether or not the state differs, and no change is
    // reported.
    case kBoundGameObjectActive:
        static_cast<GameObject*>(bound.targetObject)->SetActive(IsAnimatedTrue(value));
        return false;
    default:
        return false;
    }
}

InstanceID ReadBoundReference(const BoundValue& bound)
{
    if (bound.customBinding != nullptr)
        return bound.customBinding->ReadReference(bound);
    if (bound.kind == kBoundReferenceField)
    {
        ScriptingObjectPtr held = *static_cast<ScriptingObjectPtr*>(bound.targetPtr);
        return held != nullptr ? GetScriptingObjectInstanceID(held) : 0;
    }
    return 0;
}

bool WriteBoundReference(const BoundValue& bound, InstanceID value)
{
    if (bound.customBinding != nullptr)
    {
        bound.customBinding->WriteReference(bound, value);
        return false;
    }
    if (bound.kind == kBoundReferenceField)
    {
        // The field's script type promises the record's class: anything else is refused.
        Object* object = value != 0 ? DereferencePPtr(value) : nullptr;
        // A refused object leaves the field as it was. A value of 0, or one that resolves to no
        // object, skips this test and continues with a null object.
        if (object != nullptr && !object->IsDerivedFromClass(bound.referenceClassID))
            return false;
        ScriptingObjectPtr wrapper = GetScriptingWrapper(object);
        ScriptingObjectPtr* field = static_cast<ScriptingObjectPtr*>(bound.targetPtr);
        const bool changed = *field != wrapper;
        *field = wrapper;
        return changed;
    }
    return false;
}

// Both conditions matter: an Animator curve with custom type 0 is not a muscle curve, and
// BindNumber answers it as a float.
bool IsMuscleBinding(const GenericBinding& binding)
{
    return binding.classID == kRegistryAnimatorClass && binding.customType == 8;
}

bool IsTransformClass(int classID)
{
    return classID == 4 || classID == 224;
}
