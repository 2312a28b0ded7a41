#include "Game/Framework/Service/ServiceRequestFaces.h"

#include "Game/Framework/Network/NetworkAccessModel.h"

SCRIPT_MEMBERS(NetworkAccessModel)
{
    builder.Interface<Model>();
}

SCRIPT_MEMBERS(Corvane::Service::ServiceRequest)
{
}

SCRIPT_MEMBERS(Corvane::Service::ServiceRequestContent)
{
}
