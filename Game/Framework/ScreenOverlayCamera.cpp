/*
 * Sends the camera announcement from Start, which is also listed in the script members so that the
 * engine can call it.
 */
#include "Game/Framework/ScreenOverlayCamera.h"

#include "Game/Framework/App/AppNotifications.h"
#include "Game/Framework/App/NotificationBus.h"
#include "Game/Framework/FrameworkText.h"

void ScreenOverlayCamera::Start()
{
    Corvane::App::NotificationBus::Send(Framework::Text(AppNotifications::BECOME_TOP_CAMERA),
                                        ScriptViewAs<RevazErevav::Camera>(get_camera()));
}

SCRIPT_MEMBERS(ScreenOverlayCamera)
{
    SCRIPT_METHOD(Start);
}
