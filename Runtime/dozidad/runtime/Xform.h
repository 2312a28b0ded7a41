// The animation runtime's vector and transform records: float4 (four floats, 16-byte aligned
// so whole-vector arithmetic can load it) and xform (translation t, rotation quaternion q,
// scale s). Their transfers: float4 as x, y, z, w; xform as t, q, s, each a float4.
// The arithmetic on them is in PoseMath.h.
#pragma once

#include <cstdint>

#include "Runtime/serialize/SerializeTraits.h"

namespace dozidad
{
struct alignas(16) float4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static const char* GetTypeString() { return "float4"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};
static_assert(sizeof(float4) == 16);

// Identity by default: no translation, the unit quaternion, unit scale. The w lanes of t and s
// are carried along and mean nothing.
struct alignas(16) xform
{
    float4 t{0.0f, 0.0f, 0.0f, 0.0f};
    float4 q{0.0f, 0.0f, 0.0f, 1.0f};
    float4 s{1.0f, 1.0f, 1.0f, 1.0f};

    static const char* GetTypeString() { return "xform"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(t, "t");
        transfer.Transfer(q, "q");
        transfer.Transfer(s, "s");
    }
};
static_assert(sizeof(xform) == 48);
}
