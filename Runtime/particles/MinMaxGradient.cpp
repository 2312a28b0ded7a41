#include "Runtime/particles/MinMaxGradient.h"

#include <algorithm>

namespace minmax_gradient
{
constexpr ColorRGBA32 kOpaqueWhite{255, 255, 255, 255};

uint8_t LerpChannel(uint8_t c0, uint8_t c1, uint32_t f)
{
    // The shift floors a negative difference too.
    return static_cast<uint8_t>(c0 + (((c1 - c0) * static_cast<int32_t>(f)) >> 8));
}

uint32_t ClampTime(uint32_t time, uint32_t lower, uint32_t upper)
{
    return time < lower ? lower : (time > upper ? upper : time);
}

// 0 to 256: where time lies between the two key times; equal times divide by 1. Key times stored
// out of order can leave the time outside the pair: the fraction is held at 256 then, so the
// colour stays between the two keys instead of wrapping (or overflowing) in the blend.
uint32_t KeyFraction(uint32_t time, uint32_t start, uint32_t end)
{
    const uint32_t range = end != start ? end - start : 1u;
    return std::min((((time - start) * 65536u) / range) >> 8, 256u);
}
}  // namespace minmax_gradient

uint32_t GradientTimeOf(float t)
{
    // A time that is not a number (an age or speed of a particle gone wrong) counts as 0 instead
    // of going through an undefined conversion.
    if (!(t >= 0.0f))
        return 0;
    if (t > 1.0f)
        return 65535;
    return static_cast<uint32_t>(t * 65535.0f + 0.5f);
}

ColorRGBA32 LerpColorFixed(ColorRGBA32 c0, ColorRGBA32 c1, uint32_t f)
{
    return ColorRGBA32(minmax_gradient::LerpChannel(c0.r, c1.r, f), minmax_gradient::LerpChannel(c0.g, c1.g, f), minmax_gradient::LerpChannel(c0.b, c1.b, f),
                       minmax_gradient::LerpChannel(c0.a, c1.a, f));
}

ColorRGBA32 EvaluateGradientKeys(const GradientNEW& gradient, uint32_t time)
{
    const int colorCount = std::min<int>(gradient.m_NumColorKeys, kGradientMaxKeys);
    const int alphaCount = std::min<int>(gradient.m_NumAlphaKeys, kGradientMaxKeys);
    ColorRGBA32 color = minmax_gradient::kOpaqueWhite;
    if (colorCount >= 2)
    {
        const uint32_t t = minmax_gradient::ClampTime(time, gradient.m_ColorTimes[0], gradient.m_ColorTimes[colorCount - 1]);
        for (int i = 1; i < colorCount; ++i)
            if (gradient.m_ColorTimes[i] >= t)
            {
                const uint32_t f = minmax_gradient::KeyFraction(t, gradient.m_ColorTimes[i - 1], gradient.m_ColorTimes[i]);
                color = LerpColorFixed(gradient.m_Keys[i - 1], gradient.m_Keys[i], f);
                break;
            }
    }
    if (alphaCount >= 2)
    {
        const uint32_t t = minmax_gradient::ClampTime(time, gradient.m_AlphaTimes[0], gradient.m_AlphaTimes[alphaCount - 1]);
        for (int i = 1; i < alphaCount; ++i)
            if (gradient.m_AlphaTimes[i] >= t)
            {
                const uint32_t f = minmax_gradient::KeyFraction(t, gradient.m_AlphaTimes[i - 1], gradient.m_AlphaTimes[i]);
                color.a = minmax_gradient::LerpChannel(gradient.m_Keys[i - 1].a, gradient.m_Keys[i].a, f);
                break;
            }
    }
    return color;
}

ColorRGBA32 PackedGradient::Evaluate(uint32_t time) const
{
    const uint32_t count = GetCount();
    if (count < 2)
        return minmax_gradient::kOpaqueWhite;
    const uint32_t t = minmax_gradient::ClampTime(time, GetTime(0), GetTime(count - 1));
    uint32_t i = 0;
    while (i + 2 < count && GetTime(i + 1) < t)
        ++i;
    const uint32_t f = (GetStep(i + 1) * (t - GetTime(i))) >> 16;
    return LerpColorFixed(GetColor(i), GetColor(i + 1), f);
}

ColorRGBA32 MinMaxGradient::Evaluate(float t, uint8_t k) const
{
    switch (minMaxState)
    {
    case kGradientOneGradient:
        return EvaluateGradientKeys(maxGradient, GradientTimeOf(t));
    case kGradientRandomBetweenColors:
        return LerpColorFixed(minColor, maxColor, k);
    case kGradientRandomBetweenGradients:
    {
        const uint32_t time = GradientTimeOf(t);
        return LerpColorFixed(EvaluateGradientKeys(minGradient, time), EvaluateGradientKeys(maxGradient, time), k);
    }
    default:
        return maxColor;
    }
}

void MinMaxGradient::BuildPackedGradients(PackedGradient& maxTable, PackedGradient& minTable) const
{
    maxTable.Build(maxGradient);
    if (minMaxState == kGradientRandomBetweenGradients)
        minTable.Build(minGradient);
}
