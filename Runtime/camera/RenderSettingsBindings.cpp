/*
 * Connects the script-side property setters to the loaded scene's RenderSettings. Each call
 * converts its argument where needed and goes through WithRenderSettings, which finds the settings
 * anew every time, so no pointer is held across a scene change. The tables at the end pair every
 * function with its script declaration and are handed out by GetRenderSettingsBindingGroups.
 */
#include "Runtime/camera/RenderSettingsBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/RenderSettingsCalls.h"
#include "Runtime/camera/RenderSettings.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace render_settings_bindings
{
// Scripts reach the loaded scene's settings; with no scene loaded the setters do nothing.
template <class Action>
void WithRenderSettings(Action action)
{
    // The action runs before this returns, which is why the callers' lambdas may capture their
    // arguments by reference.
    if (RenderSettings* settings = GetRenderSettingsPointer())
        action(*settings);
}

// The pointer must not be null. Callers convert inside their lambda, so it is not read at all
// while no scene is loaded.
ColorRGBAf ColorOf(const ScriptRecords::Color* color)
{
    return ColorRGBAf{color->r, color->g, color->b, color->a};
}

void RenderSettings_set_fog(bool value)
{
    WithRenderSettings([&](RenderSettings& settings) { settings.SetUseFog(value); });
}

void RenderSettings_INTERNAL_set_fogColor(ScriptRecords::Color* value)
{
    WithRenderSettings([&](RenderSettings& settings) { settings.SetFogColor(ColorOf(value)); });
}

void RenderSettings_set_fogDensity(float value)
{
    // A density of 2 is stored and applied as 2; the limit of 1 is enforced only in
    // CheckConsistency.
    WithRenderSettings([&](RenderSettings& settings) { settings.SetFogDensity(value); });
}

void RenderSettings_INTERNAL_set_ambientLight(ScriptRecords::Color* value)
{
    WithRenderSettings([&](RenderSettings& settings) { settings.SetAmbientLight(ColorOf(value)); });
}

void RenderSettings_set_haloStrength(float value)
{
    WithRenderSettings([&](RenderSettings& settings) { settings.SetHaloStrength(value); });
}

void RenderSettings_set_flareStrength(float value)
{
    WithRenderSettings([&](RenderSettings& settings) { settings.SetFlareStrength(value); });
}

void RenderSettings_set_skybox(ScriptingObjectPtr material)
{
    // Only a material is taken: an object of another class clears the skybox.
    Darev::Material* engineMaterial = ScriptingObjectToObject<Darev::Material>(material);
    // Id 0 stands for no skybox, so a null argument clears it too. The setter only stores the id;
    // no fog or light refresh follows.
    WithRenderSettings([&](RenderSettings& settings) {
        settings.SetSkyboxMaterial(engineMaterial != nullptr ? engineMaterial->GetInstanceID() : 0);
    });
}

// A new setter needs an entry here as well, or scripts cannot reach it through this group.
const InternalCallEntry kRenderSettingsCalls[] = {
    BindInternalCall<InternalCalls::RenderSettings::set_fog>(&RenderSettings_set_fog),
    BindInternalCall<InternalCalls::RenderSettings::INTERNAL_set_fogColor>(&RenderSettings_INTERNAL_set_fogColor),
    BindInternalCall<InternalCalls::RenderSettings::set_fogDensity>(&RenderSettings_set_fogDensity),
    BindInternalCall<InternalCalls::RenderSettings::INTERNAL_set_ambientLight>(&RenderSettings_INTERNAL_set_ambientLight),
    BindInternalCall<InternalCalls::RenderSettings::set_haloStrength>(&RenderSettings_set_haloStrength),
    BindInternalCall<InternalCalls::RenderSettings::set_flareStrength>(&RenderSettings_set_flareStrength),
    BindInternalCall<InternalCalls::RenderSettings::set_skybox>(&RenderSettings_set_skybox),
};

const InternalCallGroup kRenderSettingsGroups[] = {
    {"RevazErevav.RenderSettings", kRenderSettingsCalls},
};
}

std::span<const InternalCallGroup> GetRenderSettingsBindingGroups()
{
    // The span points at an array of static storage, so it stays valid for the whole run.
    return render_settings_bindings::kRenderSettingsGroups;
}
