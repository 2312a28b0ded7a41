#include "Game/Framework/CvHardLightBlend.h"

#include "Game/Framework/ColorBlendSupport.h"

CvHardLightBlend::CvHardLightBlend(float pct) : m_pct(Clamp01(pct)) {}

float CvHardLightBlend::BlendVal(float b, float s)
{
    if (s <= 0.5f)
        return Clamp01((s + s) * m_pct * b);
    return Clamp01(1.0f - (1.0f - b) * (((s - 0.5f) * -2.0f + 1.0f) * m_pct));
}

SCRIPT_MEMBERS(CvHardLightBlend)
{
    SCRIPT_FIELD(m_pct).Private();
}
