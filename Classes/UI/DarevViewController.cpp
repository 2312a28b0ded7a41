/*
 * Answers the platform's questions about orientation and status bar, and passes rotation and
 * appearance events on. A rotation comes in two halves: the first tells the view and takes the
 * keyboard down, the second lays the view out, lets it rebuild its surface and brings the keyboard
 * back. Appearance events become notifications in the default centre, where registered listeners
 * pick them up. Status-bar answers are cached in the shared host state.
 */
#include "Classes/UI/DarevViewController.h"

#include "Classes/DarevAppController.h"
#include "Classes/UI/DarevView.h"
#include "Classes/UI/Keyboard.h"
#include "Platform/Host/HostInfoDictionary.h"
#include "Platform/Motion/DeviceOrientation.h"
#include "Runtime/handheld/HostInterface.h"

const char* const kDarevMainViewWillAppear = "kDarevMainViewWillAppear";
const char* const kDarevMainViewDidAppear = "kDarevMainViewDidAppear";
const char* const kDarevMainViewWillDisappear = "kDarevMainViewWillDisappear";
const char* const kDarevMainViewDidDisappear = "kDarevMainViewDidDisappear";

namespace darev_view_controller
{
void PostMainViewNotification(const char* name)
{
    // With no application controller the notification is still posted, with a null sender.
    const DarevAppController* controller = GetDarevAppController();
    GetDefaultNotificationCenter().Post(name, controller != nullptr ? controller->rootViewController() : nullptr);
}
}

bool DarevPrefersStatusBarHidden()
{
    DarevHostState& state = GetDarevHostState();
    // The optional tells "not read yet" from a stored false, so a false answer is cached as well.
    if (!state.statusBarHidden.has_value())
        state.statusBarHidden = HostInfoBool("UIStatusBarHidden", true);
    return *state.statusBarHidden;
}

int DarevPreferredStatusBarStyle()
{
    DarevHostState& state = GetDarevHostState();
    if (!state.statusBarStyle.has_value())
    {
        // A missing key gives a null pointer, which is tested before the comparison and ends in
        // style 0.
        const std::string* style = HostInfoString("UIStatusBarStyle");
        state.statusBarStyle =
            style != nullptr && (*style == "UIStatusBarStyleBlackOpaque" || *style == "UIStatusBarStyleBlackTranslucent")
                ? 1
                : 0;
    }
    return *state.statusBarStyle;
}

unsigned DarevViewControllerBase::supportedInterfaceOrientations() const
{
    return DarevSupportedInterfaceOrientations();
}

// Also works before a host is installed, when it answers 2, the bit of orientation 1.
unsigned DarevSupportedInterfaceOrientations()
{
    DarevHostInterface* installed = GetDarevHostInterface();
    if (installed == nullptr)
        return 2;
    DarevHostInterface& host = *installed;
    const int requested = host.DarevHostRequestedOrientation();
    if (requested == 5)
    {
        // Each allowed bit moves up one place: if orientations 1 and 3 are allowed, the host's
        // bits 1 and 4 become 2 and 8, and the mask is 10. It stays 0 when none is allowed.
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

bool DarevViewControllerBase::prefersStatusBarHidden() const
{
    return DarevPrefersStatusBarHidden();
}

int DarevViewControllerBase::preferredStatusBarStyle() const
{
    return DarevPreferredStatusBarStyle();
}

void DarevViewControllerBase::willRotateToInterfaceOrientation(int orientation)
{
    DarevHostInterface* host = GetDarevHostInterface();
    // Set before the view and keyboard react, so their changes fall under the chosen setting. With
    // no host installed, animations stay on.
    SetHostViewAnimationsEnabled(host == nullptr || host->DarevHostUseOSAutorotation());
    // A value outside 1 to 4 reaches the view as 1, so its stored orientation stays in range.
    if (_darevView != nullptr)
        _darevView->willRotateTo(orientation >= 1 && orientation <= 4 ? orientation : 1);
    KeyboardDelegate::StartReorientation();
}

void DarevViewControllerBase::didRotateFromInterfaceOrientation(int)
{
    if (_darevView != nullptr)
    {
        // The layout must run first: it marks the surface as outdated if the bounds changed, and
        // didRotate reads that mark to decide on a rebuild.
        _darevView->layoutSubviews();
        _darevView->didRotate();
    }
    // Turned on again whatever the first half chose, so a rotation without animations has no
    // lasting effect.
    SetHostViewAnimationsEnabled(true);
    KeyboardDelegate::FinishReorientation();
}

void DarevViewControllerBase::viewWillAppear()
{
    darev_view_controller::PostMainViewNotification(kDarevMainViewWillAppear);
}

void DarevViewControllerBase::viewDidAppear()
{
    darev_view_controller::PostMainViewNotification(kDarevMainViewDidAppear);
}

void DarevViewControllerBase::viewWillDisappear()
{
    darev_view_controller::PostMainViewNotification(kDarevMainViewWillDisappear);
}

void DarevViewControllerBase::viewDidDisappear()
{
    darev_view_controller::PostMainViewNotification(kDarevMainViewDidDisappear);
}

DarevViewControllerListener::~DarevViewControllerListener()
{
    // A listener that goes must not be told afterwards.
    DarevUnregisterViewControllerListener(this);
}

// The Answers* methods are asked once, here; a listener that changes its answers later must
// register again. The callbacks hold the bare pointer, so the listener has to stay alive while
// registered.
void DarevRegisterViewControllerListener(DarevViewControllerListener* listener)
{
    HostNotificationCenter& center = GetDefaultNotificationCenter();
    if (listener->AnswersViewDidDisappear())
        center.AddObserver(listener, kDarevMainViewDidDisappear, [listener](const void*) { listener->viewDidDisappear(); });
    if (listener->AnswersViewWillDisappear())
        center.AddObserver(listener, kDarevMainViewWillDisappear,
                           [listener](const void*) { listener->viewWillDisappear(); });
    if (listener->AnswersViewDidAppear())
        center.AddObserver(listener, kDarevMainViewDidAppear, [listener](const void*) { listener->viewDidAppear(); });
    if (listener->AnswersViewWillAppear())
        center.AddObserver(listener, kDarevMainViewWillAppear, [listener](const void*) { listener->viewWillAppear(); });
}

void DarevUnregisterViewControllerListener(DarevViewControllerListener* listener)
{
    HostNotificationCenter& center = GetDefaultNotificationCenter();
    // All four names are removed without asking Answers*: in a call from the base destructor those
    // virtual methods would give the base's false, and nothing would be removed.
    for (const char* name : {kDarevMainViewWillAppear, kDarevMainViewDidAppear, kDarevMainViewWillDisappear,
                             kDarevMainViewDidDisappear})
        center.RemoveObserver(listener, name);
}

void DarevAttemptRotationToDeviceOrientation()
{
    GetMainHostWindow().AttemptRotationToOrientation(GetDeviceOrientation());
}
