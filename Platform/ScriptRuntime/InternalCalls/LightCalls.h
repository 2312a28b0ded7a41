// The internal calls of RevazErevav.Light: lookup names and signatures, shared by the engine's
// bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Light
{
DECLARE_INTERNAL_CALL(set_type, "RevazErevav.Light::set_type(RevazErevav.LightType)", void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(INTERNAL_get_color, "RevazErevav.Light::INTERNAL_get_color(RevazErevav.Color&)",
                      void(ScriptObject*, ScriptRecords::Color*));
DECLARE_INTERNAL_CALL(INTERNAL_set_color, "RevazErevav.Light::INTERNAL_set_color(RevazErevav.Color&)",
                      void(ScriptObject*, ScriptRecords::Color*));
DECLARE_INTERNAL_CALL(set_intensity, "RevazErevav.Light::set_intensity(System.Single)", void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(set_shadowStrength, "RevazErevav.Light::set_shadowStrength(System.Single)",
                      void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(set_range, "RevazErevav.Light::set_range(System.Single)", void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(set_spotAngle, "RevazErevav.Light::set_spotAngle(System.Single)", void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(set_cookie, "RevazErevav.Light::set_cookie(RevazErevav.Texture)",
                      void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(set_flare, "RevazErevav.Light::set_flare(RevazErevav.Flare)", void(ScriptObject*, ScriptObject*));
}
