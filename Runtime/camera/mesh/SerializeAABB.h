// The stored form of a box: "AABB" with "m_Center" and "m_Extent", as meshes, sub-meshes and
// skinned renderers store their bounds.
#pragma once

#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/serialize/SerializeTraits.h"

template <>
struct SerializeTraits<AABB>
{
    static const char* GetTypeString() { return "AABB"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 24;
    template <class TransferFunction>
    static void Transfer(AABB& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.center, "m_Center", kVector3MetaFlag);
        transfer.Transfer(data.extents, "m_Extent", kVector3MetaFlag);
    }
    static constexpr uint32_t kVector3MetaFlag = 0x200000;
};
