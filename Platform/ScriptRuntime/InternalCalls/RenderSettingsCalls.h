// The internal calls of RevazErevav.RenderSettings (the scene's fog, ambient light, halo and
// flare strengths and skybox): lookup names and signatures, shared by the engine's bindings
// and the script side's call sites.
#pragma once

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::RenderSettings
{
DECLARE_INTERNAL_CALL(set_fog, "RevazErevav.RenderSettings::set_fog(System.Boolean)", void(bool));
DECLARE_INTERNAL_CALL(INTERNAL_set_fogColor, "RevazErevav.RenderSettings::INTERNAL_set_fogColor(RevazErevav.Color&)",
                      void(ScriptRecords::Color*));
DECLARE_INTERNAL_CALL(set_fogDensity, "RevazErevav.RenderSettings::set_fogDensity(System.Single)", void(float));
DECLARE_INTERNAL_CALL(INTERNAL_set_ambientLight,
                      "RevazErevav.RenderSettings::INTERNAL_set_ambientLight(RevazErevav.Color&)",
                      void(ScriptRecords::Color*));
DECLARE_INTERNAL_CALL(set_haloStrength, "RevazErevav.RenderSettings::set_haloStrength(System.Single)", void(float));
DECLARE_INTERNAL_CALL(set_flareStrength, "RevazErevav.RenderSettings::set_flareStrength(System.Single)", void(float));
DECLARE_INTERNAL_CALL(set_skybox, "RevazErevav.RenderSettings::set_skybox(RevazErevav.Material)", void(ScriptObject*));
}
