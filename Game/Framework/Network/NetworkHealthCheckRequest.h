// A health-check request: a service request that tells, once executed, whether the network is
// available.
#pragma once

#include "Game/Framework/Service/ServiceRequestFaces.h"

struct NetworkHealthCheckRequest : virtual Corvane::Service::ServiceRequest
{
    SCRIPT_VIRTUAL_INTERFACE(NetworkHealthCheckRequest, kGameAssemblyName, "", "NetworkHealthCheckRequest")
public:
    // Meaningful once the request has executed.
    virtual bool get_IsNetworkAvailable() = 0;
};
