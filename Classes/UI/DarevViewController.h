// The root view controllers: the auto-rotating one, whose answers follow the engine's requested
// orientation and allowed-orientation mask, and four locked to one orientation each. Platform
// orientation mask bit of orientation o: 1 << o; the engine's allowed bit: 1 << (o - 1).
#pragma once

class DarevView;

class DarevViewControllerBase
{
public:
    virtual ~DarevViewControllerBase() = default;

    void assignDarevView(DarevView* view) { _darevView = view; }
    DarevView* darevView() const { return _darevView; }

    virtual unsigned supportedInterfaceOrientations() const;
    bool shouldAutorotate() const { return true; }
    // No information dictionary here: the status bar is hidden, in its default style.
    bool prefersStatusBarHidden() const { return true; }
    int preferredStatusBarStyle() const { return 0; }
    // The orientation the controller shows its content in (1-4).
    virtual int interfaceOrientation() const;

    void willRotateToInterfaceOrientation(int orientation);
    void didRotateFromInterfaceOrientation();
    void viewWillAppear();
    void viewDidAppear();
    void viewWillDisappear();
    void viewDidDisappear();

private:
    DarevView* _darevView = nullptr;
};

class DarevDefaultViewController : public DarevViewControllerBase
{
};

// Locked to one orientation: supportedInterfaceOrientations answers 1 << orientation.
template <int Orientation> class DarevOrientationLockedViewController : public DarevViewControllerBase
{
public:
    unsigned supportedInterfaceOrientations() const override { return 1u << Orientation; }
    int interfaceOrientation() const override { return Orientation; }
};
using DarevPortraitOnlyViewController = DarevOrientationLockedViewController<1>;
using DarevPortraitUpsideDownOnlyViewController = DarevOrientationLockedViewController<2>;
using DarevLandscapeLeftOnlyViewController = DarevOrientationLockedViewController<3>;
using DarevLandscapeRightOnlyViewController = DarevOrientationLockedViewController<4>;

extern const char* const kDarevMainViewWillAppear;
extern const char* const kDarevMainViewDidAppear;
extern const char* const kDarevMainViewWillDisappear;
extern const char* const kDarevMainViewDidDisappear;
