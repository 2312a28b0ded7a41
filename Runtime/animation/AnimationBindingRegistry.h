// The generic binding registry of animator clips: turns a clip's GenericBinding, on the game
// object its path leads to, into a BoundValue (a float, bool or object-reference field of a
// native component or a script, a game object's active flag, or a custom binding's value),
// then reads and writes through it. Field tables are built once per native class and per
// script class from type trees and searched by attribute hash. One process-wide registry,
// made at engine start; modules register their custom bindings in it. Main thread only.
// Uses type trees, game objects, script behaviours and the scripting runtime's field metadata.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/modules/IAnimationBinding.h"
#include "Runtime/scripting/ScriptingGlue.h"

class Transform;

// The standard CRC-32 (zlib's) of a text: the path and attribute hashes of generic bindings.
uint32_t ComputeAnimationCRC32(const char* text);
// Continues a CRC-32 over more bytes.
uint32_t ContinueAnimationCRC32(uint32_t crc, const char* bytes, size_t length);

// The fields of one native class or one script class that curves can animate, sorted by
// attribute hash. One allocation: this header, then the records.
class FieldBindingTable
{
public:
    struct Record
    {
        uint32_t hash;
        int32_t offset;
        int32_t kind;    // 5 float, 6 bool, 9 object reference
        int32_t classID; // of the referenced object; -1 for numbers
    };

    // From the object's type tree: a native table (scriptClass null) with byte offsets into the
    // object, or a script table with offsets into the behaviour's script instance.
    static FieldBindingTable* Build(Object& object, ScriptingClassPtr scriptClass, ScriptingObjectPtr instance);
    static void Destroy(FieldBindingTable* table);

    // Fills bound from the record of the binding's attribute, with storage at base + offset;
    // returns the value-type code, or -1 (bound cleared) when no record fits the curve kind.
    int Bind(const GenericBinding& binding, uint8_t* base, Object& owner, BoundValue& bound) const;

    const Record* GetRecords() const { return reinterpret_cast<const Record*>(this + 1); }
    uint32_t GetCount() const { return m_Count; }
    ScriptingClassPtr GetScriptClass() const { return m_ScriptClass; }
    ClassID GetClassID() const { return m_ClassID; }

private:
    ScriptingClassPtr m_ScriptClass = nullptr;
    ClassID m_ClassID = 0;
    uint32_t m_Count = 0;
};

class AnimationBindingRegistry
{
public:
    static constexpr int kCustomBindingCount = 25;
    static constexpr int kNativeTableCount = 236;

    struct Registration
    {
        ClassID classID;
        int customType;
    };

    AnimationBindingRegistry();
    ~AnimationBindingRegistry();
    AnimationBindingRegistry(const AnimationBindingRegistry&) = delete;
    AnimationBindingRegistry& operator=(const AnimationBindingRegistry&) = delete;

    // The binding is not owned; a later registration of the same custom type replaces it.
    void Register(ClassID classID, int customType, const IAnimationBinding* binding);
    // Empties the slot and drops its registrations (a module's shutdown, tests).
    void Unregister(int customType);
    // Null for a free or out-of-range custom type.
    const IAnimationBinding* GetBinding(int customType) const;
    // The class of the slot's latest registration, 0 when none.
    ClassID GetRegisteredClassID(int customType) const;
    const std::vector<Registration>& GetRegistrations() const { return m_Registrations; }

    // Bind on the game object of the transform the binding's path led to; the bound value is
    // cleared first. Return the value-type code, or -1 with kind 0.
    int BindNumber(const GenericBinding& binding, Transform& transform, BoundValue& bound);
    int BindReference(const GenericBinding& binding, Transform& transform, BoundValue& bound);

    uint32_t GetIsActiveHash() const { return m_IsActiveHash; }
    size_t GetScriptTableCount() const { return m_ScriptTables.size(); }
    const FieldBindingTable* GetNativeTable(ClassID classID) const;
    // Script classes may be reloaded only where script tables are dropped with them.
    void FreeScriptTables();

private:
    int BindCustom(const GenericBinding& binding, Transform& transform, BoundValue& bound);
    int BindScriptField(const GenericBinding& binding, Transform& transform, BoundValue& bound);
    int BindNativeField(const GenericBinding& binding, Transform& transform, BoundValue& bound);

    std::vector<Registration> m_Registrations;
    const IAnimationBinding* m_CustomBindings[kCustomBindingCount] = {};
    FieldBindingTable* m_NativeTables[kNativeTableCount] = {};
    std::vector<FieldBindingTable*> m_ScriptTables;
    uint32_t m_IsActiveHash = 0;
};

// The registry made at engine start (made on first use before that).
AnimationBindingRegistry& GetAnimationBindingRegistry();
void CreateAnimationBindingRegistry();
void DestroyAnimationBindingRegistry();

float ReadBoundFloat(const BoundValue& bound);
// Every kind but a plain float field.
bool WriteBoundFloatOther(const BoundValue& bound, float value);
// True when the stored value changed (fields only; the other kinds report false). Float fields,
// the animator's common case, are written inline.
inline bool WriteBoundFloat(const BoundValue& bound, float value)
{
    if (bound.kind == kBoundFloatField && bound.customBinding == nullptr)
    {
        float* field = static_cast<float*>(bound.targetPtr);
        const bool changed = *field != value;
        *field = value;
        return changed;
    }
    return WriteBoundFloatOther(bound, value);
}
InstanceID ReadBoundReference(const BoundValue& bound);
bool WriteBoundReference(const BoundValue& bound, InstanceID value);

// An Animator curve of custom type 8: evaluated through the muscle constant, never bound.
bool IsMuscleBinding(const GenericBinding& binding);
// Transform (4) and RectTransform (224).
bool IsTransformClass(int classID);
