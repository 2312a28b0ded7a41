/*
 * Marks the game object as persistent, then removes only this component, its work done.
 */
#include "Game/Presentation/DoNotDestroyOnLoad.h"

#include "ScriptEngine/ObjectModel.h"

void DoNotDestroyOnLoad::Start()
{
    RevazErevav::Object::DontDestroyOnLoad(get_gameObject());
    RevazErevav::Object::Destroy(this);
}

SCRIPT_MEMBERS(DoNotDestroyOnLoad)
{
    SCRIPT_METHOD(Start);
}
