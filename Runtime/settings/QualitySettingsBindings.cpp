/*
 * Answers the script query for the active colour space from the player settings and lists that
 * call for registration.
 */
#include "Runtime/settings/QualitySettingsBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/QualitySettingsCalls.h"
#include "Runtime/settings/PlayerSettings.h"

namespace quality_settings_bindings
{
// Gamma without player settings, as a player without them renders.
int32_t QualitySettings_get_activeColorSpace()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->GetValidatedColorSpace() : 0;
}

// A new call needs an entry here; the group below then carries it under the script class name.
const InternalCallEntry kQualitySettingsCalls[] = {
    BindInternalCall<InternalCalls::QualitySettings::get_activeColorSpace>(&QualitySettings_get_activeColorSpace),
};

const InternalCallGroup kQualitySettingsBindingGroups[] = {
    {"RevazErevav.QualitySettings", kQualitySettingsCalls},
};
}

// The span views a static array, so it remains valid after the return.
std::span<const InternalCallGroup> GetQualitySettingsBindingGroups()
{
    return quality_settings_bindings::kQualitySettingsBindingGroups;
}
