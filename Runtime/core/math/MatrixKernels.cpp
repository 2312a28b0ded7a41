#include "Runtime/core/math/MatrixKernels.h"

#include "Runtime/core/math/KernelSimd.h"

void CopyMatrix4x4(const float* source, float* destination)
{
    StoreSimdMatrix(LoadSimdMatrix(source), destination);
}

void TransposeMatrix4x4(const float* source, float* destination)
{
    SimdMatrix m = LoadSimdMatrix(source);
    simd::Transpose(m.column[0], m.column[1], m.column[2], m.column[3]);
    StoreSimdMatrix(m, destination);
}

void MultiplyMatrices4x4(const float* a, const float* b, float* out)
{
    // Both operands sit in registers before the first store, so out may alias either.
    SimdMatrix product = MultiplySimdMatrices(LoadSimdMatrix(a), LoadSimdMatrix(b));
    StoreSimdMatrix(product, out);
}

void MultiplyMatrixArrayPairs(const float* a, const float* b, float* out, int count)
{
    for (int i = 0; i < count; ++i)
        StoreSimdMatrix(MultiplySimdMatrices(LoadSimdMatrix(a + i * 16), LoadSimdMatrix(b + i * 16)), out + i * 16);
}

void MultiplyMatrixArrays(const float* m, const float* a, const float* b, float* out, int count)
{
    if (count <= 0)
        return;
    const SimdMatrix left = LoadSimdMatrix(m);
    // The next a is loaded while the current product is worked on; the read is clamped
    // to the last element. a[i] is fully in registers before out[i] is stored, which
    // keeps the in-place form (out == a) correct.
    SimdMatrix nextA = LoadSimdMatrix(a);
    for (int i = 0; i < count; ++i)
    {
        SimdMatrix currentA = nextA;
        nextA = LoadSimdMatrix(a + (i + 1 < count ? i + 1 : i) * 16);
        SimdMatrix product = MultiplySimdMatrices(MultiplySimdMatrices(left, currentA), LoadSimdMatrix(b + i * 16));
        StoreSimdMatrix(product, out + i * 16);
    }
}
