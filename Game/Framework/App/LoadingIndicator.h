// The loading indicator (Corvane.App): a static facade over an implementation, switched
// directly or by the notification "loading". The implementations, each in its own header, show
// nothing: the indicator is an extension point whose default (StubLoadingIndicator, made on first
// use) does nothing.
#pragma once

#include "Game/Framework/App/LoadingIndicatorSpi.h"
#include "Game/Framework/App/Notification.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::App
{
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
}
