// The transfer of Vector4f: "Vector4f" with the children "x", "y", "z", "w" (floats).
#pragma once

#include "Runtime/core/math/Vector4.h"
#include "Runtime/serialize/SerializeMath.h"

template <>
struct SerializeTraits<Vector4f> : FloatValueSerializeTraits<Vector4f>
{
    static_assert(sizeof(Vector4f) == 16, "four packed floats");
    static const char* GetTypeString() { return "Vector4f"; }

    template <class TransferFunction>
    static void Transfer(Vector4f& data, TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kCompactValueMetaFlag);
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
        transfer.Transfer(data.w, "w");
    }
};
