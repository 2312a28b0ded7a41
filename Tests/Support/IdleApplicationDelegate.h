// An application delegate that does nothing: tests that run the host loop for its events
// and need no lifecycle answers use it (or override the one they count).
#pragma once

#include "Platform/Host/HostApplication.h"

class IdleApplicationDelegate : public HostApplicationDelegate
{
public:
    void DidFinishLaunching(const nlohmann::json&) override {}
    void DidBecomeActive() override {}
    void WillResignActive() override {}
    void DidEnterBackground() override {}
    void WillEnterForeground() override {}
    void WillTerminate() override {}
};
