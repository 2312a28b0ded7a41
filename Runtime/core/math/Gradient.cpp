#include "Runtime/core/math/Gradient.h"

#include <algorithm>
#include <utility>

namespace
{
// Written out rather than std::clamp: unsorted keys may give lower > upper.
uint32_t ClampTime(uint32_t time, uint32_t lower, uint32_t upper)
{
    return time < lower ? lower : time > upper ? upper : time;
}

// 0 to 256: how far time lies from startTime towards endTime, in 8-bit fixed point. With keys
// stored out of order the time can lie before startTime; the unsigned difference would wrap
// into a factor far past 256 and the lanes would bleed into each other, so it holds the start.
uint32_t InterpolationFactor(uint32_t time, uint32_t startTime, uint32_t endTime)
{
    if (time <= startTime)
        return 0;
    uint32_t range = endTime != startTime ? endTime - startTime : 1u;
    return (((time - startTime) * 65536u) / range) >> 8;
}

// Blends two packed colours with two channels per 32-bit lane operation, the same
// arithmetic the particle system uses when it samples the table.
uint32_t InterpolatePacked(uint32_t a, uint32_t b, uint32_t f)
{
    uint32_t redBlue = (a & 0x00FF00FFu) + ((((b & 0x00FF00FFu) - (a & 0x00FF00FFu)) * f) >> 8);
    uint32_t greenAlpha = (a & 0xFF00FF00u) + (((b >> 8) & 0x00FF00FFu) - ((a & 0xFF00FF00u) >> 8)) * f;
    return (redBlue & 0xFFu) | (greenAlpha & 0xFF00u) | (redBlue & 0xFF0000u) | (greenAlpha & 0xFF000000u);
}
} // namespace

GradientNEW::GradientNEW()
{
    for (int i = 0; i < kGradientMaxKeys; ++i)
    {
        m_Keys[i] = i < 2 ? ColorRGBA32(255, 255, 255, 255) : ColorRGBA32(0, 0, 0, 0);
        m_ColorTimes[i] = 0;
        m_AlphaTimes[i] = 0;
    }
    m_ColorTimes[1] = 65535;
    m_AlphaTimes[1] = 65535;
    m_NumColorKeys = 2;
    m_NumAlphaKeys = 2;
}

void GradientNEW::RepairKeyCounts()
{
    m_NumColorKeys = std::min<uint8_t>(m_NumColorKeys, kGradientMaxKeys);
    m_NumAlphaKeys = std::min<uint8_t>(m_NumAlphaKeys, kGradientMaxKeys);
    if (m_NumColorKeys < 2)
    {
        m_NumColorKeys = 2;
        m_Keys[1].r = m_Keys[0].r;
        m_Keys[1].g = m_Keys[0].g;
        m_Keys[1].b = m_Keys[0].b;
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = 65535;
    }
    if (m_NumAlphaKeys < 2)
    {
        m_NumAlphaKeys = 2;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = 65535;
    }
}

void GradientNEW::BuildEvaluationTable(uint32_t table[kGradientEvaluationTableSize]) const
{
    // Counts are limited here too: the arrays hold 8 keys whatever a caller stored.
    const int colorCount = std::min<int>(m_NumColorKeys, kGradientMaxKeys);
    const int alphaCount = std::min<int>(m_NumAlphaKeys, kGradientMaxKeys);

    for (int i = 0; i < kGradientEvaluationTableSize; ++i)
        table[i] = 0;

    uint32_t times[2 * kGradientMaxKeys];
    int timeCount = 0;
    for (int i = 0; i < colorCount; ++i)
        times[timeCount++] = m_ColorTimes[i];
    for (int i = 0; i < alphaCount; ++i)
        times[timeCount++] = m_AlphaTimes[i];

    // Drop duplicates: each later equal time is replaced by the current last one.
    for (int i = 0; i < timeCount; ++i)
        for (int j = i + 1; j < timeCount;)
        {
            if (times[j] == times[i])
                times[j] = times[--timeCount];
            else
                ++j;
        }

    // Exchange sort that steps back after each swap; at most 16 entries.
    for (int i = 1; i < timeCount;)
    {
        if (i > 0 && times[i - 1] > times[i])
        {
            std::swap(times[i - 1], times[i]);
            --i;
        }
        else
            ++i;
    }

    for (int k = 0; k < timeCount; ++k)
    {
        const uint32_t time = times[k];
        uint32_t color = 0xFFFFFFFFu;

        if (colorCount >= 2)
        {
            uint32_t colorTime = ClampTime(time, m_ColorTimes[0], m_ColorTimes[colorCount - 1]);
            for (int r = 1; r < colorCount; ++r)
                if (m_ColorTimes[r] >= colorTime)
                {
                    uint32_t f = InterpolationFactor(colorTime, m_ColorTimes[r - 1], m_ColorTimes[r]);
                    color = InterpolatePacked(m_Keys[r - 1].GetPacked(), m_Keys[r].GetPacked(), f);
                    break;
                }
        }

        if (alphaCount >= 2)
        {
            uint32_t alphaTime = ClampTime(time, m_AlphaTimes[0], m_AlphaTimes[alphaCount - 1]);
            for (int r = 1; r < alphaCount; ++r)
                if (m_AlphaTimes[r] >= alphaTime)
                {
                    uint32_t f = InterpolationFactor(alphaTime, m_AlphaTimes[r - 1], m_AlphaTimes[r]);
                    uint32_t a0 = m_Keys[r - 1].a;
                    uint32_t a1 = m_Keys[r].a;
                    uint32_t alpha = (a0 + (((a1 - a0) * f) >> 8)) & 0xFFu;
                    color = (color & 0x00FFFFFFu) | alpha << 24;
                    break;
                }
        }

        table[kGradientTableColorsOffset + k] = color;
        table[kGradientTableTimesOffset + k] = time;
    }

    table[kGradientTableCountOffset] = static_cast<uint32_t>(timeCount);
    for (int k = 1; k < timeCount; ++k)
    {
        uint32_t difference = times[k] - times[k - 1];
        table[kGradientTableInverseDifferencesOffset + k - 1] = 0x1000000u / (difference != 0 ? difference : 1u) + 1u;
    }
}
