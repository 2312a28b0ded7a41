/*
 * Registers the two service request interfaces with the script runtime, without members.
 */
#include "Game/Framework/Service/ServiceRequestFaces.h"

SCRIPT_MEMBERS(Corvane::Service::ServiceRequest)
{
}

SCRIPT_MEMBERS(Corvane::Service::ServiceRequestContent)
{
}
