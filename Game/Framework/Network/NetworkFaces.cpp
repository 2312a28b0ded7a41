/*
 * Gives both network service interfaces empty script registrations.
 */
#include "Game/Framework/Network/NetworkFaces.h"

SCRIPT_MEMBERS(Corvane::Network::NetworkRequest)
{
}

SCRIPT_MEMBERS(Corvane::Network::NetworkServiceImpl)
{
}
