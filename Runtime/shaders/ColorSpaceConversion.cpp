/*
 * Converts single colour components along the sRGB curve and answers the active colour space
 * through a replaceable function pointer.
 */
#include "Runtime/shaders/ColorSpaceConversion.h"

#include <cmath>

namespace
{
ActiveColorSpaceQuery gActiveColorSpaceQuery = nullptr;
}

float GammaToLinearSpace(float value)
{
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    // From 1 upwards a plain power replaces the sRGB segment; both give 1 at 1.
    return std::pow(value, 2.4f);
}

// Negative input becomes 0 here, while GammaToLinearSpace divides it by 12.92 and keeps the sign.
float LinearToGammaSpace(float value)
{
    // The exponent is 0.41666 as the engine has always used it, not 1/2.4.
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return 12.92f * value;
    if (value <= 1.0f)
        return 1.055f * std::pow(value, 0.41666f) - 0.055f;
    return std::pow(value, 0.41666f);
}

void SetActiveColorSpaceQuery(ActiveColorSpaceQuery query)
{
    gActiveColorSpaceQuery = query;
}

ActiveColorSpaceQuery GetActiveColorSpaceQuery()
{
    return gActiveColorSpaceQuery;
}

int GetActiveColorSpace()
{
    return gActiveColorSpaceQuery != nullptr ? gActiveColorSpaceQuery() : kGammaColorSpace;
}
