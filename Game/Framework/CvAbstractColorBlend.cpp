#include "Game/Framework/CvAbstractColorBlend.h"

#include "ScriptEngine/Values/Color.h"

RevazErevav::Color CvAbstractColorBlend::Blend(RevazErevav::Color baseColor, RevazErevav::Color blendColor)
{
    if (baseColor.a == 0.0f)
        return baseColor;
    const float r = BlendVal(baseColor.r, blendColor.r);
    const float g = BlendVal(baseColor.g, blendColor.g);
    const float b = BlendVal(baseColor.b, blendColor.b);
    return RevazErevav::Color(r, g, b, baseColor.a);
}

SCRIPT_MEMBERS(CvAbstractColorBlend)
{
    builder.Abstract();
    builder.Interface<CvColorBlend>();
}
