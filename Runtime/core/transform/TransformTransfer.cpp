// The serialized form of Transform: local rotation, position and scale, then the links to
// the children and the parent unless the copy leaves object links out.
#include <vector>

#include "Runtime/core/transform/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
constexpr uint32_t kLocalValueMetaFlags = 0x800;
constexpr uint32_t kChildrenMetaFlags = 0x10041;
constexpr uint32_t kFatherMetaFlags = 0x10001;
}

// The links to the parent and the children are left out of in-memory copies of one object.
// The children travel through a plain vector, which the array transfers know how to fill.
template <class TransferFunction>
void Transform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalRotation, "m_LocalRotation", kLocalValueMetaFlags);
    transfer.Transfer(m_LocalPosition, "m_LocalPosition", kLocalValueMetaFlags);
    transfer.Transfer(m_LocalScale, "m_LocalScale", kLocalValueMetaFlags);
    if constexpr (TransferFunction::IsReading())
        RecalculateTransformType();

    if (transfer.GetFlags() & kTransferSkipObjectLinks)
        return;
    std::vector<ImmediatePtr<Transform>> children(m_Children.begin(), m_Children.end());
    transfer.Transfer(children, "m_Children", kChildrenMetaFlags);
    if constexpr (TransferFunction::IsReading() || TransferFunction::IsRemapPPtrTransfer())
    {
        m_Children.Clear();
        for (const ImmediatePtr<Transform>& child : children)
            m_Children.PushBack(child);
    }
    transfer.Transfer(m_Father, "m_Father", kFatherMetaFlags);
}

IMPLEMENT_OBJECT_SERIALIZE(Transform)
