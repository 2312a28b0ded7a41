// The transfer of Vector2f: "Vector2f" with the children "x", "y" (floats), a compact value.
#pragma once

#include "Runtime/core/math/Vector2.h"
#include "Runtime/serialize/SerializeMath.h"

template <>
struct SerializeTraits<Vector2f> : FloatValueSerializeTraits<Vector2f>
{
    static_assert(sizeof(Vector2f) == 8, "two packed floats");
    static const char* GetTypeString() { return "Vector2f"; }

    template <class TransferFunction>
    static void Transfer(Vector2f& data, TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kCompactValueMetaFlag);
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
    }
};
