/*
 * Calls StartOnce from Awake unless the application is already marked as started.
 */
#include "Game/DeveloperTools/AutoLoadInit.h"

#include "Game/Framework/AppStartup.h"

void AutoLoadInit::Awake()
{
    if (!AppStartup::get_appStarted())
        AppStartup::StartOnce();
}

SCRIPT_MEMBERS(AutoLoadInit)
{
    SCRIPT_METHOD(Awake);
}
