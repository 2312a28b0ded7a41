// The legacy animation's binder: gives every distinct animated property of a component's clips
// one slot (a CurveKey in a CurveKeyLookup) and resolves each slot once to a BoundTarget (a
// transform channel, a blend-shape weight, a game object's active flag, a material value, or a
// float or bool field found through the target's type tree), then writes blended values to the
// non-transform kinds. Uses transforms, game objects, type trees, renderers and materials; the
// skinned mesh renderer's blend shapes through functions its module installs.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include <sparsehash/dense_hash_map>

#include "Runtime/core/objects/Object.h"

class Transform;
class TypeTree;

// The identity of one animated property; the strings belong to the clip's curve records.
struct CurveKey
{
    const char* path = "";
    int32_t classID = -1;
    const char* attribute = "";
    Object* script = nullptr;
    uint32_t hash = 0;

    CurveKey() = default;
    CurveKey(const char* inPath, int32_t inClassID, const char* inAttribute, Object* inScript, uint32_t inHash)
        : path(inPath), classID(inClassID), attribute(inAttribute), script(inScript), hash(inHash)
    {
    }
    // ELF hash of the path XOR 4 XOR ELF hash of the attribute; at least 2, since 0 and 1 are
    // the lookup's empty and deleted keys.
    void ComputeHash();
    static uint32_t ComputeHash(const char* path, const char* attribute);
};

struct CurveKeyHasher
{
    size_t operator()(const CurveKey& key) const { return key.hash; }
};

struct CurveKeyEqual
{
    bool operator()(const CurveKey& a, const CurveKey& b) const
    {
        return a.hash == b.hash && a.classID == b.classID && a.script == b.script &&
               std::strcmp(a.path, b.path) == 0 && std::strcmp(a.attribute, b.attribute) == 0;
    }
};

using CurveKeyLookup = google::dense_hash_map<CurveKey, int, CurveKeyHasher, CurveKeyEqual>;

// Kinds, in bits 0-3 of a target's kind code.
enum BoundTargetKind : uint32_t
{
    kBindNone = 0,
    kBindLocalPosition = 1,
    kBindLocalRotation = 2,
    kBindLocalScale = 3,
    kBindFloat = 5,
    kBindBool = 6,
    kBindBlendShape = 7,
    kBindGameObjectActive = 8,
    kBindMaterialReference = 9,
    kBindSpriteReference = 10,
    kBindMaterialFloat = 11,
    kBindMaterialVectorComponent = 12,
    kBindMaterialScaleOffsetComponent = 13,
};

struct BoundTarget
{
    InstanceID targetInstanceID = 0;
    // The storage written; for the material kinds the material index instead.
    void* targetPointer = nullptr;
    // Bits 0-3 the kind, 4-27 a blend-shape index or a shader property id, 28-31 a component.
    uint32_t kindCode = 0;
    Object* targetObject = nullptr;
    // The component's own: bit k set when active state k has a curve for this target.
    uint32_t stateMask = 0;

    uint32_t GetKind() const { return kindCode & 0xF; }
};

// A tree per class id of the targets that went through the field rules (script behaviours are
// never kept: their layout differs per script). Owns its trees.
class TypeTreeCache
{
public:
    TypeTreeCache() = default;
    ~TypeTreeCache();
    TypeTreeCache(const TypeTreeCache&) = delete;
    TypeTreeCache& operator=(const TypeTreeCache&) = delete;

    TypeTree* Find(ClassID classID) const;
    TypeTree& Add(ClassID classID, TypeTree* tree);
    size_t GetCount() const { return m_Trees.size(); }

private:
    std::map<ClassID, TypeTree*> m_Trees;
};

// The engine-wide cache, made at engine start and destroyed at shutdown.
TypeTreeCache& GetTypeTreeCache();
void CreateTypeTreeCache();
void DestroyTypeTreeCache();


namespace CurveBinder
{
// Empty, with the empty and deleted keys, room for 1024 keys.
void InitLookup(CurveKeyLookup& lookup);
// The key's index, inserting it (index = current size) when absent.
int AddCurveKey(CurveKeyLookup& lookup, const CurveKey& key);
// Resolves every key below root: the target array gets one slot per key; the affected
// transforms (bound transforms without a bound ancestor, depth first) and the channel mask
// (1 position, 2 rotation, 8 scale) are refilled.
void BindTargets(TypeTreeCache& cache, const CurveKeyLookup& lookup, Transform& root,
                 std::vector<BoundTarget>& targets, std::vector<Transform*>& affectedTransforms,
                 uint32_t& channelMask);
bool ResolveTarget(TypeTreeCache& cache, int32_t classID, Object& target, const char* attribute, void*& pointer,
                   uint32_t& kindCode);
// The array holds exactly one slot per key after binding; unbound keys keep theirs with kind 0.
void DropUnbound(const CurveKeyLookup& lookup, std::vector<BoundTarget>& targets);
// Writes one value to a non-transform target; true when it wrote.
bool WriteFloat(const BoundTarget& target, float value);
}
