/*
 * Builds and frees skeletons and poses in a caller's allocator, matches nodes of two skeletons by
 * id, and converts poses between parent-relative and global transforms. A pose has one transform
 * per node, under the node's index, so the conversions need poses that cover the skeleton. The
 * whole-pose conversion relies on parents being stored before their children. The chain
 * conversions instead climb the parent indices from one node until they have handled the stop node
 * or a root, whose parent is -1.
 */
#include "Runtime/dozidad/runtime/Skeleton.h"

#include <algorithm>
#include <new>

#include "Runtime/dozidad/runtime/PoseMath.h"

namespace dozidad
{
using namespace math;

Skeleton* CreateSkeleton(uint32_t count, const int32_t* parents, const uint32_t* ids, memory::Allocator& allocator)
{
    Skeleton* skeleton = NewConstantRecord<Skeleton>(&allocator);
    if (skeleton == nullptr || count == 0)
        return skeleton;
    void* nodes = allocator.Allocate(sizeof(Node) * count, alignof(Node));
    void* nodeIds = allocator.Allocate(sizeof(uint32_t) * count, alignof(uint32_t));
    // One allocation may have succeeded without the other, so both go back along with the record,
    // and the caller gets either a complete skeleton or null.
    if (nodes == nullptr || nodeIds == nullptr)
    {
        allocator.Deallocate(nodes);
        allocator.Deallocate(nodeIds);
        allocator.Deallocate(skeleton);
        return nullptr;
    }
    Node* nodeArray = static_cast<Node*>(nodes);
    uint32_t* idArray = static_cast<uint32_t*>(nodeIds);
    for (uint32_t i = 0; i < count; ++i)
    {
        new (&nodeArray[i]) Node{parents[i], -1};
        idArray[i] = ids[i];
    }
    skeleton->m_Count = count;
    // Set stores the distance from the field to the array, so from here on neither the record nor
    // the arrays may move on their own.
    skeleton->m_Node.Set(nodeArray);
    skeleton->m_ID.Set(idArray);
    return skeleton;
}

void DestroySkeleton(Skeleton* skeleton, memory::Allocator& allocator)
{
    if (skeleton == nullptr)
        return;
    // The arrays are reached through the record, so it goes last. This suits only skeletons whose
    // record and arrays are separate allocations of this allocator, as CreateSkeleton makes them.
    allocator.Deallocate(skeleton->m_AxesArray.Get());
    allocator.Deallocate(skeleton->m_ID.Get());
    allocator.Deallocate(skeleton->m_Node.Get());
    allocator.Deallocate(skeleton);
}

SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator)
{
    SkeletonPose* pose = NewConstantRecord<SkeletonPose>(&allocator);
    if (pose == nullptr || skeleton.m_Count == 0)
        return pose;
    void* memory = allocator.Allocate(sizeof(xform) * skeleton.m_Count, alignof(xform));
    if (memory == nullptr)
    {
        allocator.Deallocate(pose);
        return nullptr;
    }
    xform* transforms = static_cast<xform*>(memory);
    for (uint32_t i = 0; i < skeleton.m_Count; ++i)
        new (&transforms[i]) xform();
    pose->m_Count = skeleton.m_Count;
    pose->m_X.Set(transforms);
    return pose;
}

void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator)
{
    if (pose == nullptr)
        return;
    allocator.Deallocate(pose->m_X.Get());
    allocator.Deallocate(pose);
}

void CopySkeletonPose(const SkeletonPose& source, SkeletonPose& destination)
{
    // With different counts only the shared leading nodes are copied; further destination nodes
    // keep their transforms.
    const uint32_t count = std::min(source.m_Count, destination.m_Count);
    const xform* from = source.m_X.Get();
    xform* to = destination.m_X.Get();
    for (uint32_t i = 0; i < count; ++i)
        to[i] = from[i];
}

// index is used unchecked, so each entry must be a node of destination; a -1 from a node map may
// not reach this loop. When two entries name the same node, the later one wins.
void ScatterSkeletonPose(const SkeletonPose& source, SkeletonPose& destination, uint32_t count, const int32_t* index)
{
    const xform* from = source.m_X.Get();
    xform* to = destination.m_X.Get();
    for (uint32_t i = 0; i < count; ++i)
        to[index[i]] = from[i];
}

int32_t SkeletonFindNode(const Skeleton& skeleton, uint32_t id)
{
    const uint32_t* ids = skeleton.m_ID.Get();
    for (uint32_t i = 0; i < skeleton.m_Count; ++i)
    {
        if (ids[i] == id)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Each node of a costs a linear search through b, so the work grows with the product of the two
// counts. An id missing from b gives -1; a repeated one gives its first node.
void BuildNodeIndexMap(int32_t* out, const Skeleton& a, const Skeleton& b)
{
    const uint32_t* ids = a.m_ID.Get();
    for (uint32_t i = 0; i < a.m_Count; ++i)
        out[i] = SkeletonFindNode(b, ids[i]);
}

void InvertNodeIndexMap(int32_t* out, const int32_t* map, const Skeleton& a, const Skeleton& b)
{
    // Nodes of b that the map never names must still read -1. For example, map {2, -1, 0} onto
    // four nodes of b inverts to {2, -1, 0, -1}.
    for (uint32_t j = 0; j < b.m_Count; ++j)
        out[j] = -1;
    for (uint32_t i = 0; i < a.m_Count; ++i)
    {
        if (map[i] != -1)
            out[map[i]] = static_cast<int32_t>(i);
    }
}

void LocalToGlobalPose(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global)
{
    const Node* nodes = skeleton.m_Node.Get();
    const xform* from = local.m_X.Get();
    xform* to = global.m_X.Get();
    // Node 0 is taken as the only root and is copied without a count test, so the skeleton needs
    // at least one node.
    to[0] = from[0];
    // The parent's global transform must be final when its child reads it, hence the ascending
    // order.
    for (uint32_t i = 1; i < skeleton.m_Count; ++i)
        to[i] = Compose(to[nodes[i].m_ParentId], from[i]);
}

void LocalToGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node,
                        int32_t stop)
{
    const int32_t parent = skeleton.m_Node[node].m_ParentId;
    if (parent == -1)
    {
        global.m_X[node] = local.m_X[node];
        return;
    }
    // Ancestors are finished first, on the way back from the recursion. The stop node is
    // recomputed too, from its parent's existing global transform: in a chain 0-1-2-3, node 3 with
    // stop 2 updates 2 and then 3, and trusts global 1. A stop that is not on the chain lets the
    // climb run to the root.
    if (node != stop)
        LocalToGlobalChain(skeleton, local, global, parent, stop);
    global.m_X[node] = Compose(global.m_X[parent], local.m_X[node]);
}

void LocalToGlobalChainRotation(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                int32_t node, int32_t stop)
{
    const int32_t parent = skeleton.m_Node[node].m_ParentId;
    if (parent == -1)
    {
        global.m_X[node].q = local.m_X[node].q;
        return;
    }
    if (node != stop)
        LocalToGlobalChainRotation(skeleton, local, global, parent, stop);
    // Only rotations are written; the global translations and scales along the chain keep their
    // earlier values.
    global.m_X[node].q = Store(Normalize4(QuatMul(Load(global.m_X[parent].q), Load(local.m_X[node].q))));
}

void GlobalToLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node,
                        int32_t stop)
{
    for (;;)
    {
        const int32_t parent = skeleton.m_Node[node].m_ParentId;
        if (parent == -1)
        {
            local.m_X[node] = global.m_X[node];
            return;
        }
        // Working from child to parent, each step reads the parent's global transform before the
        // parent's own local one is written, so the order also holds when both poses are the same
        // object.
        local.m_X[node] = Decompose(global.m_X[parent], global.m_X[node]);
        if (node == stop)
            return;
        node = parent;
    }
}

void GlobalToLocalChainRotation(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                int32_t node, int32_t stop)
{
    for (;;)
    {
        const int32_t parent = skeleton.m_Node[node].m_ParentId;
        if (parent == -1)
        {
            local.m_X[node].q = global.m_X[node].q;
            return;
        }
        // The conjugate differs from the inverse only by a positive length factor, which the
        // normalisation removes.
        local.m_X[node].q =
            Store(Normalize4(QuatMul(QuatConjugate(Load(global.m_X[parent].q)), Load(global.m_X[node].q))));
        if (node == stop)
            return;
        node = parent;
    }
}
}
