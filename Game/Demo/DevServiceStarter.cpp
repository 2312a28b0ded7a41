/*
 * Finds the scene's ServiceLoader, which has to exist, and starts it through the AppStarter
 * interface.
 */
#include "Game/Demo/DevServiceStarter.h"

#include "Game/Framework/ServiceLocator.h"

void DevServiceStarter::StartApp()
{
    Framework::Required(RevazErevav::Object::FindObjectOfType<ServiceLoader>())->LoadServices(false);
}

SCRIPT_MEMBERS(DevServiceStarter)
{
    builder.Interface<AppStarter>();
    SCRIPT_METHOD(StartApp);
}
