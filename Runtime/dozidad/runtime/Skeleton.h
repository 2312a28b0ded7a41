// Skeletons and skeleton poses: nodes stored parents first (node 0 the root) with their ids
// (CRC-32s of their paths) and joint axes; a pose is one xform per node, local (relative to
// the parent) or global (relative to the skeleton's root space). The operations convert
// between the two for whole poses and for chains, copy and scatter poses and map nodes
// between skeletons by id. Records and transfers as the avatar constant stores them.
// Uses Xform, PoseMath, OffsetPtr and the runtime allocators.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/OffsetPtr.h"
#include "Runtime/dozidad/runtime/Xform.h"

namespace dozidad
{
struct Node
{
    int32_t m_ParentId = -1;
    int32_t m_AxesId = -1;

    static const char* GetTypeString() { return "Node"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_ParentId);
        TRANSFER(m_AxesId);
    }
};

struct alignas(16) Limit
{
    float4 m_Min;
    float4 m_Max;

    static const char* GetTypeString() { return "Limit"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Min);
        TRANSFER(m_Max);
    }
};

// A joint's frames, muscle signs and limits (radians that muscle values -1 and +1 stand for).
struct alignas(16) Axes
{
    float4 m_PreQ{0.0f, 0.0f, 0.0f, 1.0f};
    float4 m_PostQ{0.0f, 0.0f, 0.0f, 1.0f};
    float4 m_Sgn{1.0f, 1.0f, 1.0f, 1.0f};
    Limit m_Limit;
    float m_Length = 1.0f;
    uint32_t m_Type = 3;

    static const char* GetTypeString() { return "Axes"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_PreQ);
        TRANSFER(m_PostQ);
        TRANSFER(m_Sgn);
        TRANSFER(m_Limit);
        TRANSFER(m_Length);
        TRANSFER(m_Type);
    }
};

// m_Node and m_ID share m_Count.
struct Skeleton
{
    uint32_t m_Count = 0;
    OffsetPtr<Node> m_Node;
    OffsetPtr<uint32_t> m_ID;
    uint32_t m_AxesCount = 0;
    OffsetPtr<Axes> m_AxesArray;

    static const char* GetTypeString() { return "Skeleton"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtrArray(transfer, "m_Node", m_Node, m_Count);
        TransferOffsetPtrArray(transfer, "m_ID", m_ID, m_Count, true);
        TransferOffsetPtrArray(transfer, "m_AxesArray", m_AxesArray, m_AxesCount);
    }
};

struct alignas(16) SkeletonPose
{
    uint32_t m_Count = 0;
    OffsetPtr<xform> m_X;

    static const char* GetTypeString() { return "SkeletonPose"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtrArray(transfer, "m_X", m_X, m_Count);
    }
};

// A skeleton of count nodes with parents and ids copied in and no axes; null when the
// allocator gives nothing. Parents must come before their children.
Skeleton* CreateSkeleton(uint32_t count, const int32_t* parents, const uint32_t* ids, memory::Allocator& allocator);
void DestroySkeleton(Skeleton* skeleton, memory::Allocator& allocator);

// One identity transform per node; a skeleton without nodes gives an empty pose.
SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator);
void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator);
// The first min(src, dst) transforms.
void CopySkeletonPose(const SkeletonPose& source, SkeletonPose& destination);
// destination[index[i]] = source[i] for i < count.
void ScatterSkeletonPose(const SkeletonPose& source, SkeletonPose& destination, uint32_t count, const int32_t* index);

// The first node with the id, -1 when none.
int32_t SkeletonFindNode(const Skeleton& skeleton, uint32_t id);
// out[i] = the node of b with a's node i's id, or -1.
void BuildNodeIndexMap(int32_t* out, const Skeleton& a, const Skeleton& b);
// out[j] = the last node i of a with map[i] = j, -1 for nodes of b nothing maps to.
void InvertNodeIndexMap(int32_t* out, const int32_t* map, const Skeleton& a, const Skeleton& b);

// global[0] = local[0] (whatever its parent id), then every node from its parent's global.
void LocalToGlobalPose(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global);
// The global transforms from stop down to node, parents first, from stop's parent's current
// global (to the root when stop is not an ancestor).
void LocalToGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node,
                        int32_t stop);
void LocalToGlobalChainRotation(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                int32_t node, int32_t stop);
// The local transforms from node up to stop, each from its parent's current global.
void GlobalToLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node,
                        int32_t stop);
void GlobalToLocalChainRotation(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                int32_t node, int32_t stop);
}
