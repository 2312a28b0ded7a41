// The root view controllers: the auto-rotating one, whose answers follow the engine's requested
// orientation and allowed-orientation mask, and four locked to one orientation each. Platform
// orientation mask bit of orientation o: 1 << o; the engine's allowed bit: 1 << (o - 1). Their
// rotations reach the main view, their appearance is announced for native plug-ins
// (DarevRegisterViewControllerListener), and their status-bar answers come from the
// application's information dictionary.
#pragma once

#include "Platform/Host/HostViews.h"

class DarevView;

class DarevViewControllerBase : public HostViewController
{
public:
    void assignDarevView(DarevView* view) { _darevView = view; }
    DarevView* darevView() const { return _darevView; }

    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return true; }
    bool prefersStatusBarHidden() const;
    int preferredStatusBarStyle() const;

    // Rotations turn the main view's content; view animations run during one only when the
    // engine leaves rotation to the platform (useOSAutorotation).
    void willRotateToInterfaceOrientation(int orientation) override;
    void didRotateFromInterfaceOrientation(int fromOrientation) override;
    // Each posts its notification with the application controller's root view controller.
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;

private:
    DarevView* _darevView = nullptr;
};

// The host's orientation answer, shared by the auto-rotating controller and the movie's: requested
// orientation 5 gives the platform bits of the allowed orientations, 1-4 that one's bit, any other
// value portrait's (2).
unsigned DarevSupportedInterfaceOrientations();

// The host's status-bar answers, shared by the root controllers and the launch picture's:
// "UIStatusBarHidden" (hidden when the key is missing) and "UIStatusBarStyle" (1 for the black
// styles, else 0), each read once per application controller.
bool DarevPrefersStatusBarHidden();
int DarevPreferredStatusBarStyle();

class DarevDefaultViewController : public DarevViewControllerBase
{
};

// Locked to one orientation: supportedInterfaceOrientations answers 1 << orientation.
template <int Orientation> class DarevOrientationLockedViewController : public DarevViewControllerBase
{
public:
    unsigned supportedInterfaceOrientations() const override { return 1u << Orientation; }
};
using DarevPortraitOnlyViewController = DarevOrientationLockedViewController<1>;
using DarevPortraitUpsideDownOnlyViewController = DarevOrientationLockedViewController<2>;
using DarevLandscapeLeftOnlyViewController = DarevOrientationLockedViewController<3>;
using DarevLandscapeRightOnlyViewController = DarevOrientationLockedViewController<4>;

extern const char* const kDarevMainViewWillAppear;
extern const char* const kDarevMainViewDidAppear;
extern const char* const kDarevMainViewWillDisappear;
extern const char* const kDarevMainViewDidDisappear;

// What a native plug-in hears of the main view: the four appearance messages, each optional
// (answered only when its Answers* says so).
class DarevViewControllerListener
{
public:
    virtual ~DarevViewControllerListener();
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}
    virtual bool AnswersViewWillAppear() const { return false; }
    virtual bool AnswersViewDidAppear() const { return false; }
    virtual bool AnswersViewWillDisappear() const { return false; }
    virtual bool AnswersViewDidDisappear() const { return false; }
};

// Registers the listener with the default notification centre for each message it answers,
// under the matching notification name, from any sender.
void DarevRegisterViewControllerListener(DarevViewControllerListener* listener);
// Removes it from the four names.
void DarevUnregisterViewControllerListener(DarevViewControllerListener* listener);

// Asks the platform to turn the window to the device's orientation, as far as the root
// controller allows; the screen manager calls it after each change of the allowed orientations.
void DarevAttemptRotationToDeviceOrientation();
