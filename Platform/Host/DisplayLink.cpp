/*
 * Counts display refreshes while unpaused; at interval 2, every second one fires.
 */
#include "Platform/Host/DisplayLink.h"

void DisplayLink::Refresh()
{
    if (m_Paused)
        return;
    if (++m_RefreshesSinceFire < m_FrameInterval)
        return;
    m_RefreshesSinceFire = 0;
    m_Callback();
}
