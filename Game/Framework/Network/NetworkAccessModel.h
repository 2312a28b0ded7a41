// The reachability model contract: a model that announces changes of network reachability and
// can be told that the network was found unreachable. Its event NetworkReachabilityUpdate takes
// void(const CvCallback&, NetworkAccessModel* networkAccess, System::EventArgs* args).
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Model.h"

struct NetworkAccessModel : virtual Model
{
    SCRIPT_VIRTUAL_INTERFACE(NetworkAccessModel, kGameAssemblyName, "", "NetworkAccessModel")
public:
    virtual void add_NetworkReachabilityUpdate(CvCallback* handler) = 0;
    virtual void remove_NetworkReachabilityUpdate(CvCallback* handler) = 0;
    virtual bool CheckAndUpdateNetworkReachability() = 0;
    virtual bool IsNetworkReachable() = 0;
    virtual void ReportNetworkUnreachable() = 0;
};
