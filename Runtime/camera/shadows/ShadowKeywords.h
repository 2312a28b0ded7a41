// The seven global shader keywords through which shaders pick their shadow code, set by every
// path that draws lit objects and turned off again after it, and the two device tests that
// decide whether shadows and soft shadows are drawn at all. Uses the shader keyword table, the
// device capabilities and the quality level's shadow settings.
#pragma once

#include <cstdint>

// Keyword indices in interning order, and the "_ShadowProjectionParams" property id.
struct ShadowKeywordIDs
{
    int off = -1;
    int depth = -1;
    int screen = -1;
    int cube = -1;
    int soft = -1;
    int splitSpheres = -1;
    int native = -1;
    int32_t shadowProjectionParams = -1;
};

// Interns the keywords and the property at start-up (the render settings' class
// initialisation); a later call keeps the ids it made.
void InitializeShadowKeywords();
const ShadowKeywordIDs& GetShadowKeywordIDs();

// "SHADOWS_OFF" on, the six others off.
void DisableShadowKeywords();
// lightType as LightType, shadowType 0 none, 1 hard, 2 soft.
void SetShadowKeywords(int lightType, int shadowType, bool screenSpace, bool softAllowed);

bool DeviceSupportsShadows();
bool SoftShadowsEnabled();
