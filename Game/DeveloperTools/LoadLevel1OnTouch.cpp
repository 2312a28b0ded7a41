/*
 * Checks for a new press each frame and loads the level with index 1 when one is found.
 */
#include "Game/DeveloperTools/LoadLevel1OnTouch.h"

#include "Game/DeveloperTools/RestartOnAnyKey.h"
#include "ScriptEngine/Application.h"

void LoadLevel1OnTouch::Update()
{
    if (Corvane::Speck::AnyPressThisFrame())
        RevazErevav::Application::LoadLevel(1);
}

SCRIPT_MEMBERS(LoadLevel1OnTouch)
{
    SCRIPT_METHOD(Update);
}
