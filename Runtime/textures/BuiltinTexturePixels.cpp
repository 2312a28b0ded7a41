/*
 * Computes texture pixels by plain arithmetic, one pixel or value per call, for the caller to
 * store. Only the random-rotation path has state: each NextRandomRotationPixel call advances the
 * generator one step, so the order of calls fixes the table.
 */
#include "Runtime/textures/BuiltinTexturePixels.h"

#include <cmath>
#include <cstring>

namespace
{
float FloatFromBits(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

uint8_t UnitToByte(float value)
{
    // Clamped before the cast, since converting an out-of-range float to a byte is undefined; 0.5
    // gives 128.
    if (value < 0.0f)
        return 0;
    if (value > 1.0f)
        return 255;
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

// Half the cells, in a checkerboard, hold 9, above every limit DitherMaskAlpha compares with; the
// others hold 0 to 7 once each.
const int kDitherThresholds[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};
} // namespace

uint32_t RandomRotationGenerator::Next()
{
    // From the default state t is 0 and the first result is 0x714AC516.
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

void NextRandomRotationPixel(RandomRotationGenerator& generator, uint8_t outPixel[4])
{
    // Just above 2^-23, then 2 pi: the 23 low bits spread over a full turn.
    static const float kStep = FloatFromBits(0x34000001u);
    static const float kTwoPi = FloatFromBits(0x40C90FDBu);
    const float angle = static_cast<float>(generator.Next() & 0x7FFFFFu) * kStep * kTwoPi;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    outPixel[0] = UnitToByte(c * 0.5f + 0.5f);
    outPixel[1] = UnitToByte(-s * 0.5f + 0.5f);
    outPixel[2] = UnitToByte(s * 0.5f + 0.5f);
    outPixel[3] = UnitToByte(c * 0.5f + 0.5f);
}

uint8_t HaloFalloffAlpha(int x, int y, int width, int height)
{
    // Both sizes must be at least 2, or the divisions below are by zero. In 64 x 64, pixel (48,
    // 32) has r2 = 0.25 and gives 191.
    const int halfWidth = width >> 1;
    const int halfHeight = height >> 1;
    const float fx = static_cast<float>(x - halfWidth) / static_cast<float>(halfWidth);
    const float fy = static_cast<float>(y - halfHeight) / static_cast<float>(halfHeight);
    const float r2 = fx * fx + fy * fy;
    if (r2 > 1.0f)
        return 0;
    return static_cast<uint8_t>((1.0f - r2) * 255.0f + 0.5f);
}

float LightAttenuation(float t)
{
    static const float kFadeStart = FloatFromBits(0x3F23D70Bu); // 0.64
    static const float kFadeLength = FloatFromBits(0x3EB851EAu); // 0.36
    if (t > 1.0f)
        return 0.0f;
    float attenuation = 1.0f / (1.0f + 25.0f * t);
    // At t = 0.82 the fade is half way: 0.5 / 21.5, about 0.023.
    if (t >= kFadeStart)
        attenuation *= 1.0f - (t - kFadeStart) / kFadeLength;
    return attenuation;
}

uint16_t LightAttenuation16(int column, int width)
{
    const float value = LightAttenuation(static_cast<float>(column) / static_cast<float>(width));
    return static_cast<uint16_t>(value * 65535.0f + 0.5f);
}

uint8_t LightAttenuation8(int column, int width)
{
    const float value = LightAttenuation(static_cast<float>(column) / static_cast<float>(width));
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

uint8_t DitherMaskAlpha(int x, int y, int slice)
{
    // Slices 0-7 hold 0-7 opaque pixels; slice 15 - s is the complement of slice s.
    const int threshold = kDitherThresholds[y * 4 + x];
    if (slice < 8)
        return threshold < slice ? 255 : 0;
    // Slice 12 clears thresholds 0 to 2, leaving 13 opaque pixels.
    return threshold < 15 - slice ? 0 : 255;
}
