#include "Game/Framework/CvLinearLightBlend.h"

#include "Game/Framework/ColorBlendSupport.h"

CvLinearLightBlend::CvLinearLightBlend(float pct) : m_pct(Clamp01(pct)) {}

float CvLinearLightBlend::BlendVal(float b, float s)
{
    if (s <= 0.5f)
        return Clamp01((s + s - 1.0f) * m_pct + b);
    return Clamp01(((s - 0.5f) + (s - 0.5f)) * m_pct + b);
}

SCRIPT_MEMBERS(CvLinearLightBlend)
{
    SCRIPT_FIELD(m_pct).Private();
}
