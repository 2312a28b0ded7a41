#include "Game/Framework/ColorBlends.h"

#include <algorithm>

namespace
{
float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}
}

RevazErevav::Color CvAbstractColorBlend::Blend(RevazErevav::Color baseColor, RevazErevav::Color blendColor)
{
    if (baseColor.a == 0.0f)
        return baseColor;
    const float r = BlendVal(baseColor.r, blendColor.r);
    const float g = BlendVal(baseColor.g, blendColor.g);
    const float b = BlendVal(baseColor.b, blendColor.b);
    return RevazErevav::Color(r, g, b, baseColor.a);
}

CvHardLightBlend::CvHardLightBlend(float pct) : m_pct(Clamp01(pct)) {}

float CvHardLightBlend::BlendVal(float b, float s)
{
    if (s <= 0.5f)
        return Clamp01((s + s) * m_pct * b);
    return Clamp01(1.0f - (1.0f - b) * (((s - 0.5f) * -2.0f + 1.0f) * m_pct));
}

CvLinearLightBlend::CvLinearLightBlend(float pct) : m_pct(Clamp01(pct)) {}

float CvLinearLightBlend::BlendVal(float b, float s)
{
    if (s <= 0.5f)
        return Clamp01((s + s - 1.0f) * m_pct + b);
    return Clamp01(((s - 0.5f) + (s - 0.5f)) * m_pct + b);
}

float CvMultiplyBlend::BlendVal(float b, float s)
{
    return Clamp01(b * s);
}

SCRIPT_MEMBERS(CvColorBlend) {}

SCRIPT_MEMBERS(CvAbstractColorBlend)
{
    builder.Abstract();
    builder.Interface<CvColorBlend>();
}

SCRIPT_MEMBERS(CvHardLightBlend)
{
    SCRIPT_FIELD(m_pct).Private();
}

SCRIPT_MEMBERS(CvLinearLightBlend)
{
    SCRIPT_FIELD(m_pct).Private();
}

SCRIPT_MEMBERS(CvMultiplyBlend) {}

SCRIPT_MEMBERS(CvAbstractBlendComponent)
{
    builder.Abstract();
}

SCRIPT_MEMBERS(CvHardLightBlendComponent)
{
    SCRIPT_FIELD(m_pct);
}

SCRIPT_MEMBERS(CvLinearLightBlendComponent)
{
    SCRIPT_FIELD(m_pct);
}

SCRIPT_MEMBERS(CvMultiplyBlendComponent) {}
