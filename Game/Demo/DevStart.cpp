#include "Game/Demo/DevStart.h"

#include "ScriptEngine/Application.h"
#include "ScriptEngine/PlayerPrefs.h"

void DevStart::Start()
{
    ScriptString* scene = RevazErevav::PlayerPrefs::GetString(ScriptRuntime::StringNewUTF8("DevStartScene"),
                                                               ScriptRuntime::StringNewUTF8("title"));
    RevazErevav::Application::LoadLevel(scene);
}

SCRIPT_MEMBERS(DevStart)
{
    SCRIPT_METHOD(Start);
}
