// Helpers the sources of CvHardLightBlend, CvLinearLightBlend and CvMultiplyBlend share.
#pragma once

#include <algorithm>

inline float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}
