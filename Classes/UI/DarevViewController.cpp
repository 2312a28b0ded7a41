#include "Classes/UI/DarevViewController.h"

#include "Classes/DarevAppController.h"
#include "Classes/UI/DarevView.h"
#include "Classes/UI/Keyboard.h"
#include "Platform/Host/HostViews.h"
#include "Runtime/handheld/HostInterface.h"

const char* const kDarevMainViewWillAppear = "kDarevMainViewWillAppear";
const char* const kDarevMainViewDidAppear = "kDarevMainViewDidAppear";
const char* const kDarevMainViewWillDisappear = "kDarevMainViewWillDisappear";
const char* const kDarevMainViewDidDisappear = "kDarevMainViewDidDisappear";

unsigned DarevViewControllerBase::supportedInterfaceOrientations() const
{
    DarevHostInterface& host = GetDarevAppController()->host();
    const int requested = host.DarevHostRequestedOrientation();
    if (requested == 5)
    {
        unsigned mask = 0;
        for (int orientation = 1; orientation <= 4; ++orientation)
            if (host.DarevHostIsOrientationAllowed(1 << (orientation - 1)))
                mask |= 1u << orientation;
        return mask;
    }
    if (requested >= 1 && requested <= 4)
        return 1u << requested;
    return 2;
}

int DarevViewControllerBase::interfaceOrientation() const
{
    const int current = _darevView != nullptr ? _darevView->contentOrientation() : 0;
    if (current >= 1 && current <= 4)
        return current;
    const int requested = GetDarevAppController()->host().DarevHostRequestedOrientation();
    return requested >= 1 && requested <= 4 ? requested : 1;
}

void DarevViewControllerBase::willRotateToInterfaceOrientation(int orientation)
{
    KeyboardDelegate::StartReorientation();
    if (_darevView != nullptr)
        _darevView->willRotateTo(orientation >= 1 && orientation <= 4 ? orientation : 1);
}

void DarevViewControllerBase::didRotateFromInterfaceOrientation()
{
    if (_darevView != nullptr)
    {
        _darevView->layoutSubviews();
        _darevView->didRotate();
    }
    KeyboardDelegate::FinishReorientation();
}

void DarevViewControllerBase::viewWillAppear()
{
    GetDefaultNotificationCenter().Post(kDarevMainViewWillAppear, this);
}

void DarevViewControllerBase::viewDidAppear()
{
    GetDefaultNotificationCenter().Post(kDarevMainViewDidAppear, this);
}

void DarevViewControllerBase::viewWillDisappear()
{
    GetDefaultNotificationCenter().Post(kDarevMainViewWillDisappear, this);
}

void DarevViewControllerBase::viewDidDisappear()
{
    GetDefaultNotificationCenter().Post(kDarevMainViewDidDisappear, this);
}
