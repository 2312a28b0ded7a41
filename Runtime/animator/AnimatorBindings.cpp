/*
 * Walks the scene below a root, hashes transform paths and matches them to avatar skeleton nodes
 * and clip-set bindings, filling records that tie evaluated values to scene objects. A build
 * collects, allocates and fills, and registers a destruction callback on the bound objects with
 * the record itself as user data. When such an object dies, the callback drops the pointers to it
 * in place and leaves counts and indices as they were. Destroy takes the callbacks off before
 * freeing, so a record must be released through it, with the allocator that built it.
 */
#include "Runtime/animator/AnimatorBindings.h"

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "Runtime/animation/AnimationBindingRegistry.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/SkinnedMeshRenderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/animator/ClipSetBindings.h"
#include "Runtime/dozidad/runtime/RecordAllocation.h"

using dozidad::AvatarConstant;
using dozidad::ControllerConstant;
using dozidad::Skeleton;
using dozidad::animation::SkeletonValueIndex;
using dozidad::memory::Allocator;

namespace
{
// A scene constant held within this of a clip constant is taken as equal.
constexpr float kConstantTolerance = 1e-5f;

// One entry of a build's scene walk. The transform is borrowed, pathHash is 0 for the root, and
// node is negative when the path matches nothing in the avatar.
struct CollectedTransform
{
    Transform* transform;
    uint32_t pathHash;
    int32_t node;
};

// A null avatar, a missing skeleton and a skeleton of zero nodes all give null, so callers have
// one pointer to test and a non-null result has at least one node.
const Skeleton* SkeletonOf(const AvatarConstant* avatar)
{
    if (avatar == nullptr || avatar->m_AvatarSkeleton.IsNull())
        return nullptr;
    const Skeleton* skeleton = avatar->m_AvatarSkeleton.Get();
    return skeleton->m_Count != 0 ? skeleton : nullptr;
}

// With a usable skeleton its answer is final, and a miss there does not fall through to the name
// ID array. The array is scanned only without a skeleton; its position then serves as the node
// number, the first match winning.
int32_t NodeOfPath(const AvatarConstant* avatar, uint32_t pathHash)
{
    if (const Skeleton* skeleton = SkeletonOf(avatar))
        return dozidad::SkeletonFindNode(*skeleton, pathHash);
    if (avatar == nullptr || avatar->m_SkeletonNameIDArray.IsNull())
        return -1;
    for (uint32_t i = 0; i < avatar->m_SkeletonNameIDCount; ++i)
        if (avatar->m_SkeletonNameIDArray[i] == pathHash)
            return static_cast<int32_t>(i);
    return -1;
}

// Appends a child before its own descendants and siblings in child order. Callers that keep the
// first match depend on this order.
void CollectBelow(Transform& parent, uint32_t parentHash, bool isRoot, const AvatarConstant* avatar,
                  std::vector<CollectedTransform>& out)
{
    for (int i = 0; i < parent.GetChildrenCount(); ++i)
    {
        Transform& child = parent.GetChild(i);
        const char* name = child.GetName();
        // Extends the parent's hash with a slash and the name, so Hand below Arm gets the hash of
        // "Arm/Hand" without that string being built. Children of the root start afresh, so
        // neither the root's name nor a leading slash enters a path.
        uint32_t hash = isRoot ? 0u : ContinueAnimationCRC32(parentHash, "/", 1);
        hash = isRoot ? ComputeAnimationCRC32(name) : ContinueAnimationCRC32(hash, name, std::strlen(name));
        out.push_back(CollectedTransform{&child, hash, NodeOfPath(avatar, hash)});
        CollectBelow(child, hash, false, avatar, out);
    }
}

// The root and everything below it, depth first, with path hashes and skeleton nodes.
std::vector<CollectedTransform> CollectTransformPaths(Transform& root, const AvatarConstant* avatar)
{
    std::vector<CollectedTransform> collected;
    // The root goes in ahead of its descendants, so it wins in the maps that keep the first entry
    // of a key.
    collected.push_back(CollectedTransform{&root, 0u, NodeOfPath(avatar, 0u)});
    CollectBelow(root, 0u, true, avatar, collected);
    return collected;
}

// The first collected transform of each path.
std::unordered_map<uint32_t, Transform*> FirstByPath(const std::vector<CollectedTransform>& collected)
{
    std::unordered_map<uint32_t, Transform*> byPath;
    byPath.reserve(collected.size());
    // emplace leaves an existing key alone. Of two siblings both named Arm, the earlier child is
    // the one bindings reach.
    for (const CollectedTransform& entry : collected)
        byPath.emplace(entry.pathHash, entry.transform);
    return byPath;
}

// The event is identified by callback and set together. An object bound many times in one set
// carries one event for it, while another set adds its own.
void RegisterOnce(Object* object, ObjectEventCallback callback, void* set)
{
    if (object != nullptr && !object->HasEvent(callback, set))
        object->AddEvent(callback, set);
}

// An object listed several times loses its event on the first call, and the HasEvent test turns
// the later calls into no-ops. Null entries, such as those left by a destroyed target, are passed
// over.
void UnregisterOnce(Object* object, ObjectEventCallback callback, void* set)
{
    if (object != nullptr && object->HasEvent(callback, set))
        object->RemoveEvent(callback, set);
}

}

// ---------------------------------------------------------------------------------------------
// Skeleton transform bindings

void SkeletonTransformBindings::OnTargetDestroyed(void* userData, Object* object, int eventKind)
{
    if (eventKind != kObjectEventWillDestroy)
        return;
    auto* bindings = static_cast<SkeletonTransformBindings*>(userData);
    // Both lists are scanned because hierarchy and exposed sets share this callback. The list a
    // build does not fill has null entries or a count of 0.
    for (uint32_t i = 0; i < bindings->m_NodeCount; ++i)
        if (bindings->m_NodeTransforms[i] == object)
            bindings->m_NodeTransforms[i] = nullptr;
    for (uint64_t i = 0; i < bindings->m_ExposedCount; ++i)
        if (bindings->m_ExposedTransforms[i].m_Transform == object)
            bindings->m_ExposedTransforms[i].m_Transform = nullptr;
}

namespace
{
// Null means an allocation failed. An avatar without a skeleton still gets a record, with zero
// nodes. The node array starts out null, so it can be scanned before the build has filled it.
SkeletonTransformBindings* NewSkeletonBindings(const AvatarConstant& avatar, Allocator& allocator)
{
    SkeletonTransformBindings* bindings = dozidad::NewRecord<SkeletonTransformBindings>(allocator);
    if (bindings == nullptr)
        return nullptr;
    const Skeleton* skeleton = SkeletonOf(&avatar);
    bindings->m_NodeCount = skeleton != nullptr ? skeleton->m_Count : 0;
    bindings->m_NodeTransforms = dozidad::NewRecordArray<Transform*>(allocator, bindings->m_NodeCount, nullptr);
    if (bindings->m_NodeCount != 0 && bindings->m_NodeTransforms == nullptr)
    {
        allocator.Deallocate(bindings);
        return nullptr;
    }
    return bindings;
}
}

SkeletonTransformBindings* SkeletonTransformBindings::BuildForHierarchy(Transform& root, const AvatarConstant& avatar,
                                                                        Allocator& allocator)
{
    SkeletonTransformBindings* bindings = NewSkeletonBindings(avatar, allocator);
    if (bindings == nullptr || bindings->m_NodeCount == 0)
        return bindings;
    // The dereference holds because a non-zero node count comes only from a non-null skeleton.
    const Skeleton& skeleton = *SkeletonOf(&avatar);
    std::vector<bool> needed(skeleton.m_Count, false);
    const int32_t* human = avatar.m_HumanSkeletonIndexArray.IsNull() ? nullptr : avatar.m_HumanSkeletonIndexArray.Get();
    for (uint32_t i = 0; human != nullptr && i < avatar.m_HumanSkeletonIndexCount; ++i)
    {
        // Entries outside the skeleton, such as -1, are skipped. If the first entry is one of
        // them, no ancestors are marked.
        int32_t node = human[i];
        if (node < 0 || static_cast<uint32_t>(node) >= skeleton.m_Count)
            continue;
        needed[node] = true;
        // The first bone is the top of the human: every node above it moves with it.
        for (uint32_t guard = 0; i == 0 && guard < skeleton.m_Count; ++guard)
        {
            // The guard caps the climb at the node count, so even a looping parent chain ends. If
            // the first bone is node 3 with parents 1, then 0, then -1, nodes 1 and 0 are marked
            // too and the -1 stops the climb.
            node = skeleton.m_Node[node].m_ParentId;
            if (node < 0 || static_cast<uint32_t>(node) >= skeleton.m_Count)
                break;
            needed[node] = true;
        }
    }
    for (const CollectedTransform& entry : CollectTransformPaths(root, &avatar))
    {
        // The first transform found for a node keeps the slot. Indexing needed by entry.node
        // relies on NodeOfPath answering from the skeleton alone here, since one is known to
        // exist.
        if (entry.node < 0 || !needed[entry.node] || bindings->m_NodeTransforms[entry.node] != nullptr)
            continue;
        bindings->m_NodeTransforms[entry.node] = entry.transform;
        bindings->m_ChangeMask = kPositionChanged | kRotationChanged;
        RegisterOnce(entry.transform, SkeletonTransformBindings::OnTargetDestroyed, bindings);
    }
    return bindings;
}

SkeletonTransformBindings* SkeletonTransformBindings::BuildForExposed(Transform& root, const AvatarConstant& avatar,
                                                                      Allocator& allocator)
{
    SkeletonTransformBindings* bindings = NewSkeletonBindings(avatar, allocator);
    if (bindings == nullptr)
        return nullptr;
    const Skeleton* skeleton = SkeletonOf(&avatar);
    // Gathered in a vector first, because the number of matching children is known only after the
    // scan and the record's array is allocated at its final size.
    std::vector<ExposedTransform> exposed;
    for (int i = 0; i < root.GetChildrenCount(); ++i)
    {
        Transform& child = root.GetChild(i);
        // The name alone is the whole path of a direct child. Unlike the hierarchy build, children
        // with equal names are all kept, each as its own entry.
        const int32_t node = NodeOfPath(&avatar, ComputeAnimationCRC32(child.GetName()));
        ExposedTransform entry{&child, node, node};
        GameObject* gameObject = child.GetGameObject();
        SkinnedMeshRenderer* skin = gameObject != nullptr ? gameObject->QueryComponent<SkinnedMeshRenderer>() : nullptr;
        Mesh* mesh = skin != nullptr ? skin->GetMesh() : nullptr;
        if (mesh != nullptr && skeleton != nullptr)
        {
            // A skinned child takes its pose from the mesh's root bone when the skeleton has it,
            // while m_NodeIndex still records the child's own node. A child of node -1 whose root
            // bone is node 7 is kept with pose node 7; with neither found it is left out below.
            const int32_t rootBone = dozidad::SkeletonFindNode(*skeleton, mesh->GetRootBoneNameHash());
            if (rootBone >= 0)
                entry.m_PoseNodeIndex = rootBone;
        }
        if (entry.m_PoseNodeIndex >= 0)
            exposed.push_back(entry);
    }
    bindings->m_ExposedTransforms = dozidad::NewRecordArray<ExposedTransform>(allocator, static_cast<uint32_t>(exposed.size()));
    if (!exposed.empty() && bindings->m_ExposedTransforms == nullptr)
    {
        // m_ExposedCount is still 0 at this point, so Destroy does not read the array that failed
        // to allocate.
        Destroy(bindings, allocator);
        return nullptr;
    }
    bindings->m_ExposedCount = exposed.size();
    for (size_t i = 0; i < exposed.size(); ++i)
    {
        bindings->m_ExposedTransforms[i] = exposed[i];
        RegisterOnce(exposed[i].m_Transform, SkeletonTransformBindings::OnTargetDestroyed, bindings);
    }
    return bindings;
}

void SkeletonTransformBindings::Destroy(SkeletonTransformBindings* bindings, Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    // Callbacks come off before the memory goes. One left on a transform would later run with this
    // freed record as its user data.
    for (uint32_t i = 0; i < bindings->m_NodeCount; ++i)
        UnregisterOnce(bindings->m_NodeTransforms[i], SkeletonTransformBindings::OnTargetDestroyed, bindings);
    for (uint64_t i = 0; i < bindings->m_ExposedCount; ++i)
        UnregisterOnce(bindings->m_ExposedTransforms[i].m_Transform, SkeletonTransformBindings::OnTargetDestroyed, bindings);
    allocator.Deallocate(bindings->m_NodeTransforms);
    allocator.Deallocate(bindings->m_ExposedTransforms);
    allocator.Deallocate(bindings);
}

// ---------------------------------------------------------------------------------------------
// Bound values

void AnimatorBoundValues::OnTargetDestroyed(void* userData, Object* object, int eventKind)
{
    if (eventKind != kObjectEventWillDestroy)
        return;
    auto* values = static_cast<AnimatorBoundValues*>(userData);
    // A transform value keeps its kind: the write-back numbers each kind's values by counting
    // them, so the values after it keep their places.
    for (uint64_t i = 0; i < values->m_TransformValueCount; ++i)
        if (values->m_TransformValues[i].targetObject == object)
            values->m_TransformValues[i].targetObject = nullptr;
    // An entry's place in these arrays is its value index, so clearing one entry shifts no other.
    // The scan runs to the end because one object can be the target of several entries.
    BoundValue* arrays[] = {values->m_FloatValues, values->m_ReferenceValues};
    const uint64_t counts[] = {values->m_FloatValueCount, values->m_ReferenceValueCount};
    for (int a = 0; a < 2; ++a)
        for (uint64_t i = 0; i < counts[a]; ++i)
            if (arrays[a][i].targetObject == object)
                arrays[a][i].Clear();
}

namespace
{
// The scene's (or the pose's) current value of a transform attribute: 3 or 4 floats.
void CurrentValue(uint32_t attribute, const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale,
                  float out[4])
{
    // Reads consecutive floats starting at the x member, which needs the vector and quaternion
    // types to store their components in order without gaps. For position and scale out[3] is not
    // written, and BuildBoundValues uses that to preserve a value's w.
    const float* source = attribute == kClipSetPosition ? &position.x
                          : attribute == kClipSetRotation ? &rotation.x
                                                          : &scale.x;
    std::memcpy(out, source, (attribute == kClipSetRotation ? 4 : 3) * sizeof(float));
}

// Where a transform binding's current value comes from: the bound transform's local values, or
// the avatar's skeleton pose without a hierarchy.
struct CurrentSource
{
    // The values below mean something only when this is true, so readers test it first.
    bool available = false;
    Vector3f position;
    Quaternionf rotation;
    Vector3f scale;
};

// Local values are read, matching what the bindings animate. A null transform, as for a path that
// was not found, gives an unavailable source.
CurrentSource SceneSource(const Transform* transform)
{
    CurrentSource source;
    if (transform == nullptr)
        return source;
    source.available = true;
    source.position = transform->GetLocalPosition();
    source.rotation = transform->GetLocalRotation();
    source.scale = transform->GetLocalScale();
    return source;
}

// Looks the path up in the skeleton directly, because the pose is indexed by skeleton node. A
// missing skeleton, pose or node, or a node beyond the end of the pose, gives an unavailable
// source.
CurrentSource PoseSource(const AvatarConstant* avatar, uint32_t pathHash)
{
    CurrentSource source;
    const Skeleton* skeleton = SkeletonOf(avatar);
    if (skeleton == nullptr || avatar->m_AvatarSkeletonPose.IsNull())
        return source;
    const dozidad::SkeletonPose& pose = *avatar->m_AvatarSkeletonPose;
    const int32_t node = dozidad::SkeletonFindNode(*skeleton, pathHash);
    if (node < 0 || static_cast<uint32_t>(node) >= pose.m_Count)
        return source;
    const dozidad::xform& x = pose.m_X[node];
    source.available = true;
    source.position = Vector3f(x.t.x, x.t.y, x.t.z);
    source.rotation = Quaternionf(x.q.x, x.q.y, x.q.z, x.q.w);
    source.scale = Vector3f(x.s.x, x.s.y, x.s.z);
    return source;
}

// An unavailable source counts as not differing, so a constant without a target is no reason to
// keep writing it. A scene value of 1.0 against a constant of 1.00002 differs by about 2e-5 and
// counts as different. Rotations are compared by component, so q and -q differ as well.
bool DiffersFromConstant(const CurrentSource& source, uint32_t attribute, const float* constants)
{
    if (!source.available)
        return false;
    float current[4];
    CurrentValue(attribute, source.position, source.rotation, source.scale, current);
    const uint32_t count = attribute == kClipSetRotation ? 4 : 3;
    for (uint32_t c = 0; c < count; ++c)
        if (std::fabs(current[c] - constants[c]) >= kConstantTolerance)
            return true;
    return false;
}

dozidad::float4* TransformGroup(dozidad::ValueArray& values, uint32_t attribute)
{
    switch (attribute)
    {
    case kClipSetPosition:
        return values.m_PositionValues.Get();
    case kClipSetRotation:
        return values.m_QuaternionValues.Get();
    default:
        return values.m_ScaleValues.Get();
    }
}

// A layer without a skeleton mask (or with an empty one) takes every bone, the root-motion bone too.
bool LayerMovesRootBone(const dozidad::statemachine::LayerConstant& layer, uint32_t boneID)
{
    if (layer.m_SkeletonMask.IsNull() || layer.m_SkeletonMask->m_Count == 0)
        return true;
    const dozidad::statemachine::SkeletonMask& mask = *layer.m_SkeletonMask;
    // In a non-empty mask the bone must be listed with a weight above zero; being absent and being
    // listed at 0 both mean the layer does not move it.
    for (uint32_t i = 0; i < mask.m_Count; ++i)
        if (mask.m_Data[i].m_PathHash == boneID && mask.m_Data[i].m_Weight > 0.0f)
            return true;
    return false;
}

// Shared body of both public builds; exposed selects how targets and current values are found. The
// order matters: the written count fixes the array sizes, allocations are checked together, values
// and defaults are filled, writes are planned from the filled kinds, and events are registered
// last, once no failure can return.
AnimatorBoundValues* BuildBoundValues(const ClipSetBindings& bindings, Transform& root, const AvatarConstant* avatar,
                                      const ControllerConstant& controller, bool dropConstants, bool exposed,
                                      Allocator& allocator)
{
    const dozidad::animation::AnimationSet* set = bindings.m_AnimationSet;
    // A clip set without animated values returns null just as a failed allocation does, so the
    // caller cannot tell the two apart by the result.
    if (set == nullptr || set->m_AnimatedValues == nullptr)
        return nullptr;
    const std::vector<CollectedTransform> collected = CollectTransformPaths(root, avatar);
    const std::unordered_map<uint32_t, Transform*> byPath = FirstByPath(collected);
    std::unordered_map<int32_t, Transform*> byNode;
    for (const CollectedTransform& entry : collected)
        if (entry.node >= 0)
            byNode.emplace(entry.node, entry.transform);
    auto targetOfPath = [&](uint32_t pathHash) -> Transform* {
        if (exposed)
        {
            // Goes from path hash to node to transform. A node of -1 finds nothing, because byNode
            // holds only nodes from 0 up.
            const auto found = byNode.find(NodeOfPath(avatar, pathHash));
            return found != byNode.end() ? found->second : nullptr;
        }
        const auto found = byPath.find(pathHash);
        return found != byPath.end() ? found->second : nullptr;
    };

    // Which transform bindings are written: the animated ones and the constants up to the last
    // one the scene does not already hold.
    const uint64_t transformCount = bindings.m_TransformBindingCount;
    // Animated transforms come first in the binding list and constants after them, so i >=
    // animatedCount is the test for a constant from here on.
    const uint64_t animatedCount = bindings.m_AnimatedTransformCount;
    std::vector<Transform*> targets(transformCount, nullptr);
    std::vector<uint64_t> constantOffset(transformCount, 0);
    uint64_t offset = 0;
    for (uint64_t i = 0; i < transformCount; ++i)
    {
        const ClipSetTransformBinding& binding = bindings.m_TransformBindings[i];
        targets[i] = exposed ? nullptr : targetOfPath(binding.m_Path);
        // Constants are packed as four floats for a rotation and three otherwise. Constants in the
        // order position, rotation, scale start at 0, 3 and 7. Animated bindings take no space and
        // keep offset 0.
        constantOffset[i] = offset;
        if (i >= animatedCount)
            offset += binding.m_Attribute == kClipSetRotation ? 4 : 3;
    }
    uint64_t writeCount = transformCount;
    if (dropConstants)
    {
        // Only a tail of the list can be dropped, so the last differing constant decides. With 4
        // animated bindings and constants at 4, 5 and 6, a difference at 5 alone gives a
        // writeCount of 6: constant 4 stays although the scene holds it, and 6 goes.
        writeCount = animatedCount;
        for (uint64_t i = animatedCount; i < transformCount; ++i)
        {
            const ClipSetTransformBinding& binding = bindings.m_TransformBindings[i];
            const CurrentSource source = exposed ? PoseSource(avatar, binding.m_Path) : SceneSource(targets[i]);
            if (DiffersFromConstant(source, binding.m_Attribute, bindings.m_ConstantValues + constantOffset[i]))
                writeCount = i + 1;
        }
    }

    AnimatorBoundValues* values = dozidad::NewRecord<AnimatorBoundValues>(allocator);
    if (values == nullptr)
        return nullptr;
    // Also true when the clip set has no constant transforms at all, even with dropConstants off.
    values->m_ConstantsDropped = writeCount == animatedCount;
    // Without a hierarchy no transform is bound, yet writeCount still governs how many transform
    // values are evaluated, numbered and given defaults.
    values->m_TransformValueCount = exposed ? 0 : writeCount;
    values->m_FloatValueCount = bindings.m_FloatBindingCount;
    values->m_ReferenceValueCount = bindings.m_ReferenceBindingCount;
    values->m_TransformValues =
        dozidad::NewRecordArray<BoundValue>(allocator, static_cast<uint32_t>(values->m_TransformValueCount));
    values->m_FloatValues =
        dozidad::NewRecordArray<BoundValue>(allocator, static_cast<uint32_t>(values->m_FloatValueCount));
    values->m_ReferenceValues =
        dozidad::NewRecordArray<BoundValue>(allocator, static_cast<uint32_t>(values->m_ReferenceValueCount));
    const uint64_t setCount = set->m_AnimatedValues->m_Count;
    // Takes off just the transforms not written: 20 values with 7 transform bindings and a
    // writeCount of 6 leave 19.
    const uint32_t valueCount = static_cast<uint32_t>(setCount - (transformCount - writeCount));
    values->m_AnimatedValues = dozidad::CloneValueArrayConstant(*set->m_AnimatedValues, valueCount, allocator);
    // Created from the shortened clone and not from the set's own constant, so the defaults share
    // the layout that the evaluation uses.
    values->m_DefaultValues =
        values->m_AnimatedValues != nullptr ? dozidad::CreateValueArray(*values->m_AnimatedValues, allocator) : nullptr;
    const Skeleton* skeleton = SkeletonOf(avatar);
    const uint32_t nodeCount = skeleton != nullptr ? skeleton->m_Count : 0;
    values->m_SkeletonValueBindings = dozidad::NewRecordArray<SkeletonValueIndex>(allocator, nodeCount);
    values->m_LayerRootMotion = dozidad::NewRecordArray<bool>(allocator, controller.m_LayerCount, false);
    // Checked in one place before any of these arrays is written. Each test is paired with its
    // count because a null array is acceptable when nothing was asked for.
    if ((values->m_TransformValueCount != 0 && values->m_TransformValues == nullptr) ||
        (values->m_FloatValueCount != 0 && values->m_FloatValues == nullptr) ||
        (values->m_ReferenceValueCount != 0 && values->m_ReferenceValues == nullptr) ||
        values->m_AnimatedValues == nullptr || values->m_DefaultValues == nullptr ||
        (nodeCount != 0 && values->m_SkeletonValueBindings == nullptr) ||
        (controller.m_LayerCount != 0 && values->m_LayerRootMotion == nullptr))
    {
        AnimatorBoundValues::Destroy(values, allocator);
        return nullptr;
    }

    // Transform values, numbered per kind in list order as the value constant numbers them.
    dozidad::ValueArray& defaults = *values->m_DefaultValues;
    uint32_t kindIndex[3] = {0, 0, 0};
    for (uint64_t i = 0; i < writeCount; ++i)
    {
        const ClipSetTransformBinding& binding = bindings.m_TransformBindings[i];
        // Relies on the position, rotation and scale attributes being consecutive. The resulting
        // 0, 1 or 2 also indexes slots and rootIndex below, so their order must stay the same.
        const uint32_t kind = binding.m_Attribute - kClipSetPosition;
        // Each kind counts on its own: position, position, rotation, position are numbered 0, 1,
        // 0, 2.
        const uint32_t index = kindIndex[kind]++;
        if (skeleton != nullptr)
        {
            const int32_t node = dozidad::SkeletonFindNode(*skeleton, binding.m_Path);
            if (node >= 0)
            {
                // This table has one entry per skeleton node, which is why the node comes from the
                // skeleton and not from NodeOfPath. If two bindings name the same node and kind,
                // the later index stands.
                SkeletonValueIndex& entry = values->m_SkeletonValueBindings[node];
                int32_t* slots[] = {&entry.m_PositionIndex, &entry.m_QuaternionIndex, &entry.m_ScaleIndex};
                *slots[kind] = static_cast<int32_t>(index);
            }
        }
        // A constant's default is the constant itself: no clip evaluates it, and the layers
        // leave it to the defaults.
        dozidad::float4& value = TransformGroup(defaults, binding.m_Attribute)[index];
        if (i >= animatedCount)
        {
            // The fourth float is read only for a rotation. After a three-float constant, that
            // position belongs to the next constant or lies past the end.
            const float* constants = bindings.m_ConstantValues + constantOffset[i];
            value = dozidad::float4{constants[0], constants[1], constants[2],
                                    binding.m_Attribute == kClipSetRotation ? constants[3] : value.w};
        }
        else
        {
            // An animated value defaults to what the scene or the avatar pose holds at build time.
            // Without a source it keeps what CreateValueArray gave it.
            const CurrentSource source = exposed ? PoseSource(avatar, binding.m_Path) : SceneSource(targets[i]);
            if (source.available)
            {
                // w is put in beforehand because CurrentValue fills it only for a rotation.
                float current[4] = {0.0f, 0.0f, 0.0f, value.w};
                CurrentValue(binding.m_Attribute, source.position, source.rotation, source.scale, current);
                value = dozidad::float4{current[0], current[1], current[2], current[3]};
            }
        }
        // m_TransformValues has no entries in this mode, so nothing below may index it.
        if (exposed)
            continue;
        BoundValue& bound = values->m_TransformValues[i];
        // Set before the null test on purpose of the numbering: an entry without a target must
        // still count towards its kind, or the values after it would be written from the wrong
        // index.
        bound.kind = static_cast<int32_t>(kAnimatorTransformPosition + kind);
        bound.targetObject = targets[i];
        if (targets[i] == nullptr)
            continue;
        values->m_ChangeMask |= binding.m_Attribute == kClipSetScale ? (kPositionChanged | kRotationChanged | kScaleChanged)
                                                                     : (kPositionChanged | kRotationChanged);
        values->m_UsesSetters = values->m_UsesSetters || targets[i]->GetClassID() == ClassIDs::kRectTransform;
        // Stores the index within the kind, not i. For position of Arm, position of the root and
        // rotation of the root, the root gets position index 1 and rotation index 0.
        if (targets[i] == &root)
        {
            int32_t* rootIndex[] = {&values->m_RootPositionIndex, &values->m_RootRotationIndex,
                                    &values->m_RootScaleIndex};
            *rootIndex[kind] = static_cast<int32_t>(index);
        }
    }

    // Has to follow the loop, since the plan is made from the kinds assigned there.
    PlanTransformWrites(*values);

    AnimationBindingRegistry& registry = GetAnimationBindingRegistry();
    for (uint64_t f = 0; f < values->m_FloatValueCount; ++f)
    {
        BoundValue& bound = values->m_FloatValues[f];
        // A binding whose path has no transform stays at kBoundNothing and keeps its created
        // default. One that did bind takes the field's present value as its default, at the same
        // index f in both arrays.
        if (Transform* target = targetOfPath(bindings.m_FloatBindings[f].path))
            registry.BindNumber(bindings.m_FloatBindings[f], *target, bound);
        if (bound.kind != kBoundNothing)
            defaults.m_FloatValues[f] = ReadBoundFloat(bound);
    }
    for (uint64_t r = 0; r < values->m_ReferenceValueCount; ++r)
    {
        BoundValue& bound = values->m_ReferenceValues[r];
        // Follows the same rule as the floats, except that defaults go into the int values, where
        // r is both the binding's and the value's index.
        if (Transform* target = targetOfPath(bindings.m_ReferenceBindings[r].path))
            registry.BindReference(bindings.m_ReferenceBindings[r], *target, bound);
        if (bound.kind != kBoundNothing)
            defaults.m_IntValues[r] = ReadBoundReference(bound);
    }

    // The layers that move this avatar's root-motion bone.
    const int32_t rootMotionBone = avatar != nullptr ? avatar->m_RootMotionBoneIndex : -1;
    // Without a skeleton or a root-motion bone inside it, the flags stay false as allocated.
    if (skeleton != nullptr && rootMotionBone >= 0 && static_cast<uint32_t>(rootMotionBone) < nodeCount)
    {
        const uint32_t boneID = skeleton->m_ID[rootMotionBone];
        for (uint32_t l = 0; l < controller.m_LayerCount; ++l)
            values->m_LayerRootMotion[l] = LayerMovesRootBone(*controller.m_LayerArray[l], boneID);
    }

    // The constant only points at things. The avatar, controller and animation set belong to
    // others and must outlive its use, while the arrays are freed with this record.
    dozidad::ControllerBindingConstant& constant = values->m_BindingConstant;
    constant.m_Avatar = avatar;
    constant.m_Controller = &controller;
    constant.m_AnimationSet = set;
    constant.m_DefaultValues = values->m_DefaultValues;
    constant.m_AnimatedValues = values->m_AnimatedValues;
    constant.m_LayerRootMotion = values->m_LayerRootMotion;
    constant.m_SkeletonValueBindingCount = nodeCount;
    constant.m_SkeletonValueBindings = values->m_SkeletonValueBindings;

    BoundValue* arrays[] = {values->m_TransformValues, values->m_FloatValues, values->m_ReferenceValues};
    const uint64_t counts[] = {values->m_TransformValueCount, values->m_FloatValueCount,
                               values->m_ReferenceValueCount};
    // Watches the targetObject held in each entry, so whatever object the registry stored there is
    // the one whose destruction clears it.
    for (int a = 0; a < 3; ++a)
        for (uint64_t i = 0; i < counts[a]; ++i)
            RegisterOnce(arrays[a][i].targetObject, AnimatorBoundValues::OnTargetDestroyed, values);
    return values;
}
}

AnimatorBoundValues* AnimatorBoundValues::BuildForHierarchy(const ClipSetBindings& bindings, Transform& root,
                                                            const AvatarConstant* avatar,
                                                            const ControllerConstant& controller, bool dropConstants,
                                                            Allocator& allocator)
{
    return BuildBoundValues(bindings, root, avatar, controller, dropConstants, false, allocator);
}

AnimatorBoundValues* AnimatorBoundValues::BuildForExposed(const ClipSetBindings& bindings, Transform& root,
                                                          const AvatarConstant* avatar,
                                                          const ControllerConstant& controller, bool dropConstants,
                                                          Allocator& allocator)
{
    return BuildBoundValues(bindings, root, avatar, controller, dropConstants, true, allocator);
}

void AnimatorBoundValues::Destroy(AnimatorBoundValues* values, Allocator& allocator)
{
    if (values == nullptr)
        return;
    BoundValue* arrays[] = {values->m_TransformValues, values->m_FloatValues, values->m_ReferenceValues};
    const uint64_t counts[] = {values->m_TransformValueCount, values->m_FloatValueCount,
                               values->m_ReferenceValueCount};
    for (int a = 0; a < 3; ++a)
    {
        // The null test serves a build that failed part-way, where the counts are already set but
        // an array may be missing.
        for (uint64_t i = 0; arrays[a] != nullptr && i < counts[a]; ++i)
            UnregisterOnce(arrays[a][i].targetObject, AnimatorBoundValues::OnTargetDestroyed, values);
        allocator.Deallocate(arrays[a]);
    }
    // m_BindingConstant still points at these arrays, so no evaluation may be reading it when they
    // are freed.
    dozidad::DestroyValueArray(values->m_DefaultValues, allocator);
    dozidad::DestroyValueArrayConstant(values->m_AnimatedValues, allocator);
    allocator.Deallocate(values->m_SkeletonValueBindings);
    allocator.Deallocate(values->m_LayerRootMotion);
    allocator.Deallocate(values);
}
