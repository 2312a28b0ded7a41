/*
 * Computes smooth noise by hashing the four lattice corners around a point to gradients and
 * blending their contributions. Each coordinate is split into a cell and a fraction; the cells
 * index the permutation table, the fractions feed the gradients and the fade weights. The pattern
 * repeats every 256 cells and is 0 at whole-number coordinates, where the only corner with any
 * weight has zero offset.
 */
#include "Runtime/core/math/PerlinNoise.h"

#include <algorithm>
#include <cmath>

#include "Runtime/core/math/SaturatingInt.h"

namespace
{
// The reference permutation, twice in a row so that index + 1 never wraps.
struct PerlinPermutation
{
    int values[512];

    PerlinPermutation()
    {
        static const int kPermutation[256] = {
            151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
            69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
            94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
            171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
            60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
            1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
            164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
            255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
            119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
            19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
            238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
            181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
            222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};
        for (int i = 0; i < 256; ++i)
            values[i] = values[i + 256] = kPermutation[i];
    }
};

// Filled by a constructor at static initialisation and only read afterwards; static initialisers
// in other source files may run before it.
const PerlinPermutation kPerlinPermutation;

// Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells join without
// a visible crease. 0.25 gives about 0.104 and 0.5 gives 0.5.
float PerlinFade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float PerlinLerp(float t, float a, float b)
{
    return a + t * (b - a);
}

// The lattice cell (only its low 8 bits are used) and the fraction of a coordinate >= 0.
// Every float from 2^31 on is a whole multiple of 256, so its cell is 0 and its fraction 0;
// infinity and NaN are given that same answer instead of an undefined integer conversion.
struct PerlinCoordinate
{
    int cell;
    float fraction;
};

PerlinCoordinate SplitPerlinCoordinate(float value)
{
    if (!FitsInt32(value))
        return {0, 0.0f};
    // Truncation equals floor here because the caller passes absolute values: 256.5 gives cell 0
    // and fraction 0.5.
    const int whole = static_cast<int>(value);
    return {whole & 255, std::min(value - static_cast<float>(whole), 1.0f)};
}

// The low four hash bits pick the direction: bit 0 sets the sign of a, bit 1 that of b. Hash 0
// gives x + y, 5 gives -x and 8 gives y.
float PerlinGradient(int hash, float x, float y)
{
    const int h = hash & 15;
    const float a = h < 8 ? x : y;
    const float b = h < 4 ? y : (h == 12 || h == 14) ? x : 0.0f;
    return ((h & 1) == 0 ? a : -a) + ((h & 2) == 0 ? b : -b);
}
}

float PerlinNoise2D(float x, float y)
{
    const PerlinCoordinate column = SplitPerlinCoordinate(std::fabs(x));
    const PerlinCoordinate row = SplitPerlinCoordinate(std::fabs(y));
    const float fx = column.fraction;
    const float fy = row.fraction;
    const float u = PerlinFade(fx);
    const float v = PerlinFade(fy);
    const int* p = kPerlinPermutation.values;
    const int xi = column.cell;
    const int yi = row.cell;
    // A and B are at most 255 + 255 = 510, so A + 1 and B + 1 still fall inside the 512 entries.
    const int A = p[xi] + yi, AA = p[A], AB = p[A + 1];
    const int B = p[xi + 1] + yi, BA = p[B], BB = p[B + 1];
    return PerlinLerp(v, PerlinLerp(u, PerlinGradient(p[AA], fx, fy), PerlinGradient(p[BA], fx - 1.0f, fy)),
                      PerlinLerp(u, PerlinGradient(p[AB], fx, fy - 1.0f), PerlinGradient(p[BB], fx - 1.0f, fy - 1.0f)));
}
