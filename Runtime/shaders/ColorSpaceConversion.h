// The two colour-space conversions of a colour component (sRGB curve, single precision), and
// the active colour space the shader code follows: 0 gamma, 1 linear. The player settings
// live above this module, so the player installs the query that reads them.
#pragma once

float GammaToLinearSpace(float value);
float LinearToGammaSpace(float value);

constexpr int kGammaColorSpace = 0;
constexpr int kLinearColorSpace = 1;

using ActiveColorSpaceQuery = int (*)();
// Null restores the default answer (gamma).
void SetActiveColorSpaceQuery(ActiveColorSpaceQuery query);
ActiveColorSpaceQuery GetActiveColorSpaceQuery();
int GetActiveColorSpace();
