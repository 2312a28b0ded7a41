/*
 * Declares to the script runtime that NetworkHealthCheckRequest extends ServiceRequest.
 */
#include "Game/Framework/Network/NetworkHealthCheckRequest.h"

#include "Game/Framework/Service/ServiceRequestFaces.h"

SCRIPT_MEMBERS(NetworkHealthCheckRequest)
{
    builder.Interface<Corvane::Service::ServiceRequest>();
}
