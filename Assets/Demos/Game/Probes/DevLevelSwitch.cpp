/*
 * Shows one test level by activating the child whose name equals the stored preference. Only
 * direct children are looked at, and the first match ends the search, so of two roots with the
 * same name the second stays as it is.
 */
#include "Assets/Demos/Game/Probes/DevLevelSwitch.h"

#include <string>

#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/PlayerPrefs.h"

void DevLevelSwitch::Awake()
{
    const std::string level = ScriptRuntime::StringToUTF8(RevazErevav::PlayerPrefs::GetString(
        ScriptRuntime::StringNewUTF8("DevStartLevel"), ScriptRuntime::StringNewUTF8("")));
    // Without a chosen level no child is touched, and this is not an error.
    if (level.empty())
        return;
    RevazErevav::Transform* roots = get_transform();
    for (int32_t i = 0; i < roots->get_childCount(); ++i)
    {
        RevazErevav::Transform* root = roots->GetChild(i);
        if (ScriptRuntime::StringToUTF8(root->get_name()) == level)
        {
            root->get_gameObject()->SetActive(true);
            return;
        }
    }
    // Reached only when a level was named but no child carries that name; the room then stays
    // without one.
    RevazErevav::Debug::LogError(Framework::Text("DevLevelSwitch: the gameplay scene has no test level \"" + level + "\""));
}

SCRIPT_MEMBERS(DevLevelSwitch)
{
    SCRIPT_METHOD(Awake);
}
