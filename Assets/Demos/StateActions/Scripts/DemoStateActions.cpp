/*
 * The three actions share one shape: OnEnter does the whole job and then calls Finish, so none of
 * them needs an update to complete.
 */
#include "Assets/Demos/StateActions/Scripts/DemoStateActions.h"

#include "ScriptEngine/Application.h"
#include "ScriptEngine/Debug.h"

using namespace StateWorks::StateKit;

void DemoLogAction::OnEnter()
{
    RevazErevav::Debug::Log(Actions::ReadValue(text));
    Finish();
}

void MachineStateLog::OnEnter()
{
    RevazErevav::Debug::Log(KitString(KitText(get_Fsm()->get_Name()) + ": " + KitText(get_State()->name)));
    Finish();
}

void DemoQuitAction::OnEnter()
{
    // Finish still follows the quit request, so this action ends like the others.
    RevazErevav::Application::Quit();
    Finish();
}

SCRIPT_MEMBERS(DemoLogAction)
{
    SCRIPT_FIELD(text);
}

SCRIPT_MEMBERS(MachineStateLog) {}

SCRIPT_MEMBERS(DemoQuitAction) {}
