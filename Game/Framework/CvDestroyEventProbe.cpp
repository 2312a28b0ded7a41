#include "Game/Framework/CvDestroyEventProbe.h"

#include <cctype>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include "Game/Framework/CvCallback.h"

void CvDestroyEventProbe::OnDestroy()
{
    RaiseEvent(Destroyed);
}

SCRIPT_MEMBERS(CvDestroyEventProbe)
{
    SCRIPT_METHOD(OnDestroy);
}
