/*
 * Turns the path, class and attribute of each animated property into an address and a packed kind
 * code, so later writes need no search by path or field name. Keys go in first through
 * AddCurveKey, which hands out dense indices. BindTargets then walks the finished lookup, finds
 * each key's object under the root and lets ResolveTarget choose between the special cases, the
 * material expression and the type tree. WriteFloat later unpacks the same kind code, so both
 * sides must agree on its bit layout. The target array is sized from the lookup, so keys added
 * after binding have no slot until the next binding.
 */
#include "Runtime/animation/AnimationBinder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/camera/renderers/SkinnedMeshRenderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/core/process/StaticInitializers.h"
#include "Runtime/core/searches/GameObjectSearches.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/shaders/FastPropertyName.h"

namespace
{
TypeTreeCache* gTypeTreeCache = nullptr;

constexpr ClassID kGameObjectClass = 1;
constexpr ClassID kTransformClass = 4;
constexpr ClassID kMaterialClass = 21;
constexpr ClassID kRendererClass = 25;
constexpr ClassID kScriptBehaviourClass = 114;
constexpr ClassID kSkinnedMeshRendererClass = 137;

// Characters are taken as signed bytes.
uint32_t ElfHash(const char* text)
{
    uint32_t h = 0;
    for (const signed char* c = reinterpret_cast<const signed char*>(text); *c != 0; ++c)
    {
        // Sign extension matters for text outside ASCII: byte 0xE9 is added as -23, not 233. For
        // "ab" the hash goes 0x61, then 0x610 + 0x62 = 0x672.
        h = (h << 4) + static_cast<uint32_t>(static_cast<int32_t>(*c));
        const uint32_t g = h & 0xF0000000u;
        // Clears the top four bits and folds them into bits 4-7, so the next shift by four loses
        // nothing.
        h ^= g ^ (g >> 24);
    }
    return h;
}

bool BinderAttributeBeginsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Parses "[index].property.suffix", where the index and the suffix are optional. For
// "[2]._Color.g" with property id 5, the pointer carries 2 and the kind code is component 1 << 28,
// id 5 << 4 and kind 12, which gives 0x1000005C.
bool ResolveMaterialExpression(const char* attribute, void*& pointer, uint32_t& kindCode)
{
    uintptr_t materialIndex = 0;
    const char* rest = attribute;
    if (attribute[0] == '[')
    {
        const char* dot = std::strchr(attribute, '.');
        if (dot == nullptr)
            return false;
        // Parsing stops at the closing bracket. Without a bracketed prefix the index stays 0, the
        // renderer's first material.
        materialIndex = std::strtoul(attribute + 1, nullptr, 10);
        // An index past the int range names no material: cut to the 32 bits a write reads, it
        // would name another one.
        if (materialIndex > static_cast<uintptr_t>(INT32_MAX))
            return false;
        rest = dot + 1;
    }
    const char* dot = std::strchr(rest, '.');
    const std::string name = dot != nullptr ? std::string(rest, dot) : std::string(rest);
    const int32_t propertyID = FastPropertyName(name.c_str()).index;
    uint32_t kind = kBindMaterialFloat;
    uint32_t component = 0;
    if (dot != nullptr)
    {
        const char* suffix = dot + 1;
        const char first = suffix[0];
        const size_t length = std::strlen(attribute);
        const char last = length != 0 ? attribute[length - 1] : '\0';
        kind = kBindMaterialVectorComponent;
        // Only the first letter of the suffix picks the case, except for 'r', which must stand
        // alone. Scale and offset share one kind: scale takes components 0 and 1, offset 2 and 3,
        // and the attribute's last character tells x from the rest, so "_MainTex.offset.y" gives
        // component 3.
        switch (first)
        {
        case 'x': component = 0; break;
        case 'y': case 'g': component = 1; break;
        case 'z': case 'b': component = 2; break;
        case 'w': case 'a': component = 3; break;
        case 'r':
            if (suffix[1] != '\0')
                return false;
            component = 0;
            break;
        case 's':
            kind = kBindMaterialScaleOffsetComponent;
            component = last == 'x' ? 0 : 1;
            break;
        case 'o':
            kind = kBindMaterialScaleOffsetComponent;
            component = last == 'x' ? 2 : 3;
            break;
        default:
            pointer = nullptr;
            kindCode = 0;
            return false;
        }
    }
    pointer = reinterpret_cast<void*>(materialIndex);
    // The property id fills bits 4-27, so the mask keeps it out of the kind below and the
    // component above.
    kindCode = (component << 28) | kind | ((static_cast<uint32_t>(propertyID) << 4) & 0x0FFFFFF0u);
    return true;
}

// Finds a serialized field by its path in the target's type tree and returns its address, provided
// its type is one of those listed at the end. Fails for a path the tree lacks, a script without an
// instance, or an unsupported type such as an int.
bool ResolveField(TypeTreeCache& cache, int32_t classID, Object& target, const char* attribute, void*& pointer,
                  uint32_t& kindCode)
{
    const bool isScript = classID == kScriptBehaviourClass;
    TypeTree scriptTree;
    const TypeTree* tree = nullptr;
    if (isScript)
    {
        // Built anew for each script target, because the direct pointers read below refer to this
        // very instance. The nodes live in the local tree, so nothing may keep a pointer to them
        // after the return.
        BuildTypeTree(target, scriptTree, 0);
        tree = &scriptTree;
    }
    else
    {
        // Kept by the target's own class: a target of a derived class never reads the offsets
        // of another class's layout.
        const ClassID ownClass = target.GetClassID();
        tree = cache.Find(ownClass);
        if (tree == nullptr)
        {
            TypeTree* built = new TypeTree();
            BuildTypeTree(target, *built, 0);
            tree = &cache.Add(ownClass, built);
        }
    }
    const TypeTree* node = TypeTree::FindChildByPath(*tree, attribute);
    if (node == nullptr)
        return false;

    uint8_t* address = nullptr;
    if (isScript)
    {
        ScriptBehaviour& behaviour = static_cast<ScriptBehaviour&>(target);
        ScriptObject* instance = behaviour.GetInstance();
        if (instance == nullptr)
            return false;
        // A script target has two kinds of field: those with a byte offset lie in the native
        // object, the others are reached by direct pointer into the script instance. A direct
        // pointer is accepted only if it falls inside the instance's own memory, since a field
        // held elsewhere, say in a separately allocated object, is not part of it.
        if (node->m_ByteOffset != -1)
            address = reinterpret_cast<uint8_t*>(&target) + node->m_ByteOffset;
        else
        {
            const uint8_t* start = reinterpret_cast<const uint8_t*>(instance);
            const uint8_t* field = static_cast<const uint8_t*>(node->m_DirectPtr);
            const int32_t size = ScriptRuntime::ClassGetInstanceSize(behaviour.GetScriptClass());
            if (field == nullptr || field < start || field - start >= size)
                return false;
            address = const_cast<uint8_t*>(field);
        }
    }
    else
    {
        // Cached trees are shared by all targets of a class, so only an offset relative to the
        // object can be used here, never a direct pointer.
        if (node->m_ByteOffset == -1)
            return false;
        address = reinterpret_cast<uint8_t*>(&target) + node->m_ByteOffset;
    }

    const std::string_view type(node->m_Type.data(), node->m_Type.size());
    // The two reference kinds bind successfully, but WriteFloat does not write them and returns
    // false for them.
    uint32_t kind = kBindNone;
    if (type == "float")
        kind = kBindFloat;
    else if (type == "bool")
        kind = kBindBool;
    else if (type == "UInt8" && (node->m_MetaFlag & 0x100) != 0)
        kind = kBindBool;
    else if (type == "PPtr<Material>")
        kind = kBindMaterialReference;
    else if (type == "PPtr<Sprite>")
        kind = kBindSpriteReference;
    if (kind == kBindNone)
        return false;
    pointer = address;
    kindCode = kind;
    return true;
}

// The list must be sorted by pointer value; BindTargets sorts it before the walk starts.
bool Contains(const std::vector<Transform*>& sorted, Transform* transform)
{
    return std::binary_search(sorted.begin(), sorted.end(), transform);
}

// Marked transforms are taken whole; unmarked ones are descended into.
void CollectAffected(Transform& node, const std::vector<Transform*>& marked, std::vector<Transform*>& affected)
{
    if (Contains(marked, &node))
    {
        affected.push_back(&node);
        // Returning here leaves out marked descendants: if a hip and a hand below it are both
        // marked, only the hip is listed.
        return;
    }
    for (int i = 0; i < node.GetChildrenCount(); ++i)
        CollectAffected(node.GetChild(i), marked, affected);
}
}

uint32_t CurveKey::ComputeHash(const char* path, const char* attribute)
{
    const uint32_t hash = ElfHash(path) ^ 4u ^ ElfHash(attribute);
    // Moves results 0 and 1 out of the reserved range. An attribute hash of 5 with an empty path
    // gives 0 ^ 4 ^ 5 = 1, which becomes 2.
    return hash < 2 ? 2 : hash;
}

void CurveKey::ComputeHash()
{
    hash = ComputeHash(path, attribute);
}

TypeTreeCache::~TypeTreeCache()
{
    for (auto& entry : m_Trees)
        delete entry.second;
}

TypeTree* TypeTreeCache::Find(ClassID classID) const
{
    auto found = m_Trees.find(classID);
    return found != m_Trees.end() ? found->second : nullptr;
}

// Takes ownership of the tree and deletes the one stored before for this class, so references
// handed out earlier for the class end here.
TypeTree& TypeTreeCache::Add(ClassID classID, TypeTree* tree)
{
    TypeTree*& slot = m_Trees[classID];
    delete slot;
    slot = tree;
    return *tree;
}

void CreateTypeTreeCache()
{
    if (gTypeTreeCache == nullptr)
        gTypeTreeCache = new TypeTreeCache();
}

void DestroyTypeTreeCache()
{
    delete gTypeTreeCache;
    gTypeTreeCache = nullptr;
}

// Creates the cache when it does not exist yet, so a caller need not wait for the registered
// start-up step.
TypeTreeCache& GetTypeTreeCache()
{
    CreateTypeTreeCache();
    return *gTypeTreeCache;
}

namespace
{
struct TypeTreeCacheRegistration
{
    TypeTreeCacheRegistration() { RegisterStaticInitAndCleanup(&CreateTypeTreeCache, &DestroyTypeTreeCache, 0); }
};
const TypeTreeCacheRegistration gTypeTreeCacheRegistration;
}

namespace CurveBinder
{
void InitLookup(CurveKeyLookup& lookup)
{
    lookup.clear();
    // A dense_hash_map needs its empty key before the first insert, so a fresh table is prepared
    // completely and then swapped in; the old storage goes away with the local. The two reserved
    // keys differ in their hash, which CurveKeyEqual compares first.
    CurveKeyLookup fresh(1024);
    fresh.set_empty_key(CurveKey("", -1, "", nullptr, 0));
    fresh.set_deleted_key(CurveKey("", -1, "", nullptr, 1));
    lookup.swap(fresh);
}

// The key's hash must already be computed, because the hasher merely returns the stored field. The
// key's strings are kept by pointer and must outlive the lookup.
int AddCurveKey(CurveKeyLookup& lookup, const CurveKey& key)
{
    // Taken before the insert, so a new key gets the next free index, while insert leaves an
    // existing entry alone and returns its old one. Adding A, B, A yields 0, 1, 0. The indices
    // stay dense only while no key is erased.
    const int index = static_cast<int>(lookup.size());
    auto inserted = lookup.insert(std::make_pair(key, index));
    return inserted.first->second;
}

bool ResolveTarget(TypeTreeCache& cache, int32_t classID, Object& target, const char* attribute, void*& pointer,
                   uint32_t& kindCode)
{
    pointer = nullptr;
    kindCode = 0;
    // A blend shape name that matches no channel is not an immediate failure: it drops out of this
    // chain and is tried as an ordinary field at the end.
    if (classID == kSkinnedMeshRendererClass && BinderAttributeBeginsWith(attribute, "blendShape."))
    {
        // The first channel of exactly that name in the renderer's mesh; none without a mesh.
        const Mesh* mesh = static_cast<SkinnedMeshRenderer&>(target).GetMesh();
        const int index = mesh != nullptr ? mesh->GetBlendShapeData().GetChannelIndex(attribute + 11) : -1;
        if (index >= 0)
        {
            // The channel index sits above the kind: channel 3 gives (3 << 4) | 7 = 0x37.
            kindCode = (static_cast<uint32_t>(index) << 4) | kBindBlendShape;
            pointer = &target;
            return true;
        }
    }
    else if (classID == kGameObjectClass && std::strcmp(attribute, "m_IsActive") == 0)
    {
        kindCode = kBindGameObjectActive;
        pointer = &target;
        return true;
    }
    else if (classID == kTransformClass)
    {
        Transform& transform = static_cast<Transform&>(target);
        // The transform's own storage, written directly by the blend.
        if (std::strcmp(attribute, "m_LocalPosition") == 0)
        {
            kindCode = kBindLocalPosition;
            pointer = const_cast<Vector3f*>(&transform.GetLocalPosition());
            return true;
        }
        if (std::strcmp(attribute, "m_LocalScale") == 0)
        {
            kindCode = kBindLocalScale;
            pointer = const_cast<Vector3f*>(&transform.GetLocalScale());
            return true;
        }
        if (std::strcmp(attribute, "m_LocalRotation") == 0)
        {
            kindCode = kBindLocalRotation;
            pointer = const_cast<Quaternionf*>(&transform.GetLocalRotation());
            return true;
        }
    }
    else if (classID == kMaterialClass)
        return ResolveMaterialExpression(attribute, pointer, kindCode);
    // Also reached by game object and transform attributes that have no special case above.
    return ResolveField(cache, classID, target, attribute, pointer, kindCode);
}

void BindTargets(TypeTreeCache& cache, const CurveKeyLookup& lookup, Transform& root,
                 std::vector<BoundTarget>& targets, std::vector<Transform*>& affectedTransforms,
                 uint32_t& channelMask)
{
    channelMask = 0;
    affectedTransforms.clear();
    // Every slot starts as unbound, so each early continue in the loop leaves its key with kind 0,
    // and results of a previous binding cannot linger.
    targets.assign(lookup.size(), BoundTarget{});
    std::vector<Transform*> marked;

    for (const auto& [key, index] : lookup)
    {
        BoundTarget& slot = targets[index];
        Transform* transform = root.FindRelativeTransformWithPath(key.path);
        if (transform == nullptr)
            continue;
        GameObject* gameObject = transform->GetGameObject();
        if (gameObject == nullptr)
            continue;
        Object* target = nullptr;
        // Material curves bind to the game object's renderer, found by base class so that any
        // renderer type will do. The slot therefore stores the renderer as its object, and
        // WriteFloat relies on that in its casts.
        if (key.classID == kMaterialClass)
            target = gameObject->QueryComponentDerivedFrom(kRendererClass);
        else if (key.classID == kGameObjectClass)
            target = gameObject;
        else
            target = FindComponentOfClassOrScript(*gameObject, key.classID, key.script);
        if (target == nullptr)
            continue;
        void* pointer = nullptr;
        uint32_t kindCode = 0;
        if (!ResolveTarget(cache, key.classID, *target, key.attribute, pointer, kindCode))
            continue;
        if (key.classID == kTransformClass)
        {
            // Reached only after the attribute resolved, so a failed curve does not make its
            // transform count as affected. A transform with several curves is pushed once for each
            // of them.
            marked.push_back(transform);
            if ((channelMask & 2) == 0 && BinderAttributeBeginsWith(key.attribute, "m_LocalRotation"))
                channelMask |= 2;
            if ((channelMask & 1) == 0 && BinderAttributeBeginsWith(key.attribute, "m_LocalPosition"))
                channelMask |= 1;
            if ((channelMask & 8) == 0 && BinderAttributeBeginsWith(key.attribute, "m_LocalScale"))
                channelMask |= 8;
        }
        slot.targetPointer = pointer;
        slot.kindCode = kindCode;
        slot.targetObject = target;
        slot.targetInstanceID = target->GetInstanceID();
    }

    // Sorting serves both unique, which drops only adjacent duplicates, and the binary search
    // inside CollectAffected.
    std::sort(marked.begin(), marked.end());
    marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
    CollectAffected(root, marked, affectedTransforms);
}

void DropUnbound(const CurveKeyLookup& lookup, std::vector<BoundTarget>& targets)
{
    // Unbound keys keep their slot with kind 0, so the lookup's indices stay the array's.
    (void)lookup;
    (void)targets;
}

// Uses the stored pointers as they are, so the bound objects must still exist when this is called.
bool WriteFloat(const BoundTarget& target, float value)
{
    const uint32_t kind = target.GetKind();
    switch (kind)
    {
    case kBindFloat:
        *static_cast<float*>(target.targetPointer) = value;
        return true;
    // A value counts as true when it lies more than 0.001 from zero on either side: 0.5 and -0.5
    // store 1, while 0.0005 and NaN store 0.
    case kBindBool:
        *static_cast<uint8_t*>(target.targetPointer) = (value > 0.001f || value < -0.001f) ? 1 : 0;
        return true;
    case kBindBlendShape:
        static_cast<SkinnedMeshRenderer*>(target.targetObject)->SetBlendShapeWeight(target.kindCode >> 4, value);
        return true;
    case kBindGameObjectActive:
        static_cast<GameObject*>(target.targetObject)->SetActive(value > 0.001f || value < -0.001f);
        return true;
    case kBindMaterialFloat:
    case kBindMaterialVectorComponent:
    case kBindMaterialScaleOffsetComponent:
    {
        Renderer& renderer = static_cast<Renderer&>(*static_cast<Component*>(target.targetObject));
        // Here the pointer field holds the material index, not an address. The range is checked at
        // each write because the renderer's material count may have changed since binding.
        const int index = static_cast<int>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(target.targetPointer)));
        if (index < 0 || index >= renderer.GetMaterialCount())
            return false;
        Darev::Material* shared = DereferencePPtr<Darev::Material>(renderer.GetMaterial(index));
        if (shared == nullptr)
            return false;
        // The renderer's own copy, made from the shared material the first time.
        Darev::Material* material = Darev::Material::GetInstantiatedMaterial(shared, &renderer, 0);
        if (material == nullptr)
            return false;
        // Puts the copy into the renderer's slot, so the change shows on this renderer and the
        // shared material keeps its values. The slot is left alone when the material found there
        // is already the one to write.
        if (material != shared)
            renderer.SetMaterial(index, material->GetInstanceID());
        // Undoes the packing done by ResolveMaterialExpression: 0x1000005C gives property id 5 and
        // component 1.
        const int propertyID = static_cast<int>((target.kindCode >> 4) & 0xFFFFFF);
        const int component = static_cast<int>(target.kindCode >> 28);
        if (kind == kBindMaterialFloat)
            material->SetFloat(propertyID, value);
        else if (kind == kBindMaterialVectorComponent)
            material->SetColorComponent(propertyID, component, value);
        else
            material->SetTextureScaleOffsetComponent(propertyID, component, value);
        return true;
    }
    // Unbound slots, transform channels and the reference kinds end here, and false tells the
    // caller that nothing was written.
    default:
        return false;
    }
}
}
