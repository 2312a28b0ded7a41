/*
 * Logs the first hit its object receives, with both objects' names, and ignores later ones through
 * a flag that is never cleared here.
 */
#include "Assets/Demos/Game/Probes/HitLog.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"

void HitLog::HandleHit(RevazErevav::GameObject* from)
{
    if (m_Logged)
        return;
    m_Logged = true;
    Framework::LogInfo(Framework::Utf8(get_gameObject()->get_name()) + " HandleHit from " +
                       Framework::Utf8(from->get_name()));
}

SCRIPT_MEMBERS(HitLog)
{
    SCRIPT_FIELD(m_Logged).Private().NotSerialized();
    SCRIPT_METHOD(HandleHit);
}
