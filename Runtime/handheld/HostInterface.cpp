/*
 * Holds the pointer to the installed host interface and passes the host's web-request events on to
 * the engine request they belong to.
 */
#include "Runtime/handheld/HostInterface.h"

#include "Runtime/handheld/iPhoneWWW.h"

namespace
{
// Not owned: replacing it deletes nothing, so whoever installs an interface keeps it alive while
// it is in use.
DarevHostInterface* gDarevHostInterface = nullptr;
} // namespace

void SetDarevHostInterface(DarevHostInterface* host)
{
    gDarevHostInterface = host;
}

DarevHostInterface* GetDarevHostInterface()
{
    return gDarevHostInterface;
}

void DarevHostInterface::DarevHostWWWReceivedResponse(void* udata, int status, int expectedLength, const char* headers)
{
    // The cast from void* is unchecked and adjusts nothing, so udata must have started as an
    // iPhoneWWW pointer. A negative length wraps: -1 arrives as 4294967295.
    static_cast<iPhoneWWW*>(udata)->ReceivedResponse(status, static_cast<uint32_t>(expectedLength), headers);
}

void DarevHostInterface::DarevHostWWWStatusError(void* udata, int status, const char* statusText)
{
    static_cast<iPhoneWWW*>(udata)->StatusError(status, statusText);
}

void DarevHostInterface::DarevHostWWWReceivedData(void* udata, int received, int expected)
{
    static_cast<iPhoneWWW*>(udata)->ReceivedData(static_cast<uint32_t>(received), static_cast<uint32_t>(expected));
}

void DarevHostInterface::DarevHostWWWSentBodyData(void* udata, int totalWritten, int totalExpected)
{
    static_cast<iPhoneWWW*>(udata)->SentBodyData(static_cast<uint32_t>(totalWritten),
                                                 static_cast<uint32_t>(totalExpected));
}

void DarevHostInterface::DarevHostWWWFailed(void* udata, const char* error)
{
    static_cast<iPhoneWWW*>(udata)->Failed(error);
}

void DarevHostInterface::DarevHostWWWFinished(void* udata)
{
    static_cast<iPhoneWWW*>(udata)->Finished();
}
