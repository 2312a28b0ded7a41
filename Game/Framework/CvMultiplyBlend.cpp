#include "Game/Framework/CvMultiplyBlend.h"

#include "Game/Framework/ColorBlendSupport.h"

float CvMultiplyBlend::BlendVal(float b, float s)
{
    return Clamp01(b * s);
}

SCRIPT_MEMBERS(CvMultiplyBlend) {}
