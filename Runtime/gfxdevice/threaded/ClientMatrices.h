// The client's own copies of the transform matrices (column-major, 16 floats): shared by the
// client's sources, which answer matrix queries and rebuild products without asking the worker.
#pragma once

#include <algorithm>

namespace ClientMatrices
{
inline constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

inline void Copy(float* target, const float* source)
{
    std::copy(source, source + 16, target);
}

// a x b: b applies first.
inline void Multiply(const float* a, const float* b, float* out)
{
    float result[16];
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[row + k * 4] * b[k + column * 4];
            result[row + column * 4] = sum;
        }
    Copy(out, result);
}
} // namespace ClientMatrices
