// Bulk 4x4 matrix routines on plain float arrays (16 floats, column-major, element
// (r, c) at index c * 4 + r). Four-lane code over the vector-math layer (Float4.h); leaf
// routines with no allocation, locking or failure. ScalarKernels.h holds the scalar reference.
#pragma once

void CopyMatrix4x4(const float* source, float* destination);
void TransposeMatrix4x4(const float* source, float* destination);
// out = a * b; out may be a or b.
void MultiplyMatrices4x4(const float* a, const float* b, float* out);
// out[i] = a[i] * b[i] for i < count (count >= 0); arrays hold 16 floats per matrix.
void MultiplyMatrixArrayPairs(const float* a, const float* b, float* out, int count);
// out[i] = m * a[i] * b[i] for i < count; out may be the a array itself.
void MultiplyMatrixArrays(const float* m, const float* a, const float* b, float* out, int count);
