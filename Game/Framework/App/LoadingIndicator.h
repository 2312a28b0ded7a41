// The loading indicator (Corvane.App): a static facade over an implementation, switched
// directly or by the notification "loading". The implementations here show nothing: the
// indicator is an extension point whose default does nothing.
#pragma once

#include "Game/Framework/App/Notifications.h"

namespace Corvane::App
{
struct LoadingIndicatorSpi
{
    SCRIPT_VIRTUAL_INTERFACE(LoadingIndicatorSpi, kGameAssemblyName, "Corvane.App", "LoadingIndicatorSpi")
public:
    virtual ~LoadingIndicatorSpi() = default;
    virtual void StartService() = 0;
    virtual void StopService() = 0;
    virtual void ShowLoadingIndicator(bool show) = 0;
};

class LoadingIndicator : public ScriptObject
{
    SCRIPT_CLASS(LoadingIndicator, ScriptObject, kGameAssemblyName, "Corvane.App", "LoadingIndicator")
public:
    static LoadingIndicatorSpi* get_impl();
    static void set_impl(LoadingIndicatorSpi* value) { m_impl = value; }
    static void StartService();
    static void StopService();
    static void ShowLoadingIndicator(bool show) { get_impl()->ShowLoadingIndicator(show); }
    static void OnLoading(Notification* n) { ShowLoadingIndicator(n->get_bodyAsBool()); }
    // The subscription StartService makes and StopService removes.
    static CvCallback* LoadingHandler();

    static inline LoadingIndicatorSpi* m_impl = nullptr;
};

class StubLoadingIndicator : public ScriptObject, public virtual LoadingIndicatorSpi
{
    SCRIPT_CLASS(StubLoadingIndicator, ScriptObject, kGameAssemblyName, "Corvane.App", "StubLoadingIndicator")
public:
    void StartService() override {}
    void StopService() override {}
    void ShowLoadingIndicator(bool) override {}
    void PositionForCamera(RevazErevav::Camera*) {}
};

class EtcIOSLoadingIndicator : public ScriptObject, public virtual LoadingIndicatorSpi
{
    SCRIPT_CLASS(EtcIOSLoadingIndicator, ScriptObject, kGameAssemblyName, "Corvane.App", "EtcIOSLoadingIndicator")
public:
    void StartService() override {}
    void StopService() override {}
    void ShowLoadingIndicator(bool) override {}

    bool m_showing = false;
};
}
