// The application controller's view hierarchy: the main view, the root view controller, the
// launch picture and its loading indicator until the engine is up, the game's view shown then,
// and the orientation kept in step with the engine's request.
#include "Classes/DarevAppController.h"
#include "Classes/HostAssert.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/DarevView.h"
#include "Classes/UI/DarevViewController.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Host/HostInfoDictionary.h"
#include "Platform/Host/HostViews.h"
#include "Runtime/handheld/HostInterface.h"

namespace
{
const char* const kViewHandlingSource = "Classes/UI/DarevAppController+ViewHandling";
}

// Needs the window and the view from initDarevView. Afterwards the window is visible with the
// launch picture on it, but the root view and controller are attached to the window only in
// showGameUI.
void DarevAppController::createViewHierarchy()
{
    // The orientation and status-bar answers are the controllers' own methods: nothing is added
    // to a class at run time here.
    DAREV_HOST_ASSERT(_darevView != nullptr, "_darevView should be inited at this point", kViewHandlingSource, 68);
    DAREV_HOST_ASSERT(_window != nullptr, "_window should be inited at this point", kViewHandlingSource, 69);
    createViewHierarchyImpl();
    DAREV_HOST_ASSERT(_rootView != nullptr, "createViewHierarchyImpl must assign _rootView", kViewHandlingSource, 72);
    DAREV_HOST_ASSERT(_rootController != nullptr, "createViewHierarchyImpl must assign _rootController",
                      kViewHandlingSource, 73);
    _rootView->contentScaleFactor = GetMainHostScreen().nativeScale;
    _rootController->view = _rootView;
    _rootController->assignDarevView(_darevView.get());

    _window->MakeKeyAndVisible();
    // Stays off through the whole launch; showGameUI switches animations on again as its last
    // step.
    SetHostViewAnimationsEnabled(false);
    ShowSplashScreen(*_window);
    // The launch picture must be up by now, because its view becomes the indicator's parent.
    // Without the setting the style is -1, and ShowActivityIndicator then creates nothing.
    ShowActivityIndicator(&SplashScreen::Instance()->view,
                          HostInfoInteger("Darev_LoadingActivityIndicatorStyle", -1));
}

void DarevAppController::createViewHierarchyImpl()
{
    // Points into the object _darevView owns, so it is valid only as long as that view is. The
    // controller is made after it and also receives the view.
    _rootView = &_darevView->view;
    _rootController = createRootViewController();
}

DarevView* DarevAppController::initDarevViewImpl()
{
    return DarevView::initFromMainScreen();
}

DarevView* DarevAppController::initDarevView()
{
    // The dispatcher lets go of the old view before reset destroys it, and gets the new one only
    // when that is complete. The returned pointer stays owned by _darevView.
    m_TouchDispatcher.SetMainView(nullptr, nullptr);
    _darevView.reset(initDarevViewImpl());
    _darevView->view.contentScaleFactor = GetMainHostScreen().nativeScale;
    m_TouchDispatcher.SetMainView(&_darevView->view, _darevView.get());
    return _darevView.get();
}

// Takes down only what covers the game during launch; the main view, root view and root controller
// stay.
void DarevAppController::releaseViewHierarchy()
{
    HideActivityIndicator();
    HideSplashScreen();
}

// Request 5 stands for autorotation. It, and any request when osVersion80 is not set, gets the
// autorotating controller; otherwise the request picks a controller fixed to one orientation, so 3
// gives the landscape-left one.
std::unique_ptr<DarevViewControllerBase> DarevAppController::createRootViewController()
{
    const int requested = m_Host.DarevHostRequestedOrientation();
    if (!GetDarevHostState().osVersion80 || requested == 5)
        return createAutorotatingDarevViewController();
    return createDarevViewControllerForOrientation(requested);
}

std::unique_ptr<DarevViewControllerBase> DarevAppController::createAutorotatingDarevViewController()
{
    auto controller = std::make_unique<DarevDefaultViewController>();
    controller->assignDarevView(_darevView.get());
    return controller;
}

// Accepts 1 to 4 only. Any other value, 0 and 5 included, goes to the assertion failure without a
// controller being made, so callers must sort out autorotation beforehand.
std::unique_ptr<DarevViewControllerBase> DarevAppController::createDarevViewControllerForOrientation(int orientation)
{
    std::unique_ptr<DarevViewControllerBase> controller;
    switch (orientation)
    {
    case 1: controller = std::make_unique<DarevPortraitOnlyViewController>(); break;
    case 2: controller = std::make_unique<DarevPortraitUpsideDownOnlyViewController>(); break;
    case 3: controller = std::make_unique<DarevLandscapeLeftOnlyViewController>(); break;
    case 4: controller = std::make_unique<DarevLandscapeRightOnlyViewController>(); break;
    default: DarevHostAssertionFailed("bad ScreenOrientation provided", kViewHandlingSource, 53);
    }
    controller->assignDarevView(_darevView.get());
    return controller;
}

void DarevAppController::showGameUI()
{
    // The indicator goes before the launch picture, since its parent is that picture's view.
    HideActivityIndicator();
    HideSplashScreen();
    // Turning the content sets the view's bounds and lays it out, so this comes before the surface
    // is recreated. On the first run engineInitialized is still false, and orientDarev therefore
    // does not ask the engine to finish rendering.
    updateOrientationFromController(_rootController.get());
    _darevView->recreateGLESSurface();
    if (_window != nullptr)
    {
        _window->AddSubview(_rootView);
        _window->SetRootViewController(_rootController.get());
        _window->BringSubviewToFront(_rootView);
    }
    DarevHostState& state = GetDarevHostState();
    state.engineInitialized = true;
    // Covers only the frame drawn by RepaintFrame, which is left out when the engine is paused.
    // The flag must be cleared before repaint runs.
    state.skipPresent = true;
    if (!m_Host.DarevHostIsPaused())
        RepaintFrame(false);
    state.skipPresent = false;
    repaint();
    SetHostViewAnimationsEnabled(true);
}

// The screen's bounds are recorded even before a view exists; with a view, they are copied to it
// and it is laid out again.
void DarevAppController::WindowResized(int width, int height)
{
    GetMainHostScreen().bounds = {static_cast<double>(width), static_cast<double>(height)};
    if (_darevView == nullptr)
        return;
    _darevView->view.bounds = GetMainHostScreen().bounds;
    _darevView->layoutSubviews();
}

// Takes ownership of the controller, which must not be null. The old controller gives up the
// shared root view before the new one takes it, so two controllers never hold it at once. The
// layout comes last, with the new controller in place.
void DarevAppController::transitionToViewController(std::unique_ptr<DarevViewControllerBase> controller)
{
    if (_rootController != nullptr)
        _rootController->view = nullptr;
    controller->view = _rootView;
    controller->assignDarevView(_darevView.get());
    // The old controller lives until the window has let it go.
    const std::unique_ptr<DarevViewControllerBase> previous = std::move(_rootController);
    _rootController = std::move(controller);
    if (_window != nullptr)
        _window->SetRootViewController(_rootController.get());
    _darevView->layoutSubviews();
}

// autorotationApplied makes the switch to autorotation happen once, not on every check. For the
// requests 5, 5, 3, 5 the first switches the controller, the second does nothing, the third turns
// the content if it is not in 3 already and clears the flag, and the fourth switches again.
void DarevAppController::checkOrientationRequest()
{
    DarevHostState& state = GetDarevHostState();
    const int requested = m_Host.DarevHostRequestedOrientation();
    if (requested == 5)
    {
        if (!state.autorotationApplied)
        {
            transitionToViewController(createRootViewController());
            DarevAttemptRotationToDeviceOrientation();
        }
        state.autorotationApplied = true;
        return;
    }
    // Without this comparison every check with a fixed request would turn the content and replace
    // the root controller again.
    if (requested != _darevView->contentOrientation())
        orientDarev(requested);
    state.autorotationApplied = false;
}

void DarevAppController::orientDarev(int orientation)
{
    // Before engineInitialized is set there is no engine rendering to finish. Afterwards it must
    // be finished before the view changes size and the controllers are exchanged.
    if (GetDarevHostState().engineInitialized)
        m_Host.DarevHostFinishRendering();
    // One transaction turns the content; the keyboard settles in a second one. Nothing animates
    // here, so each is its steps in order.
    KeyboardDelegate::StartReorientation();
    // The window turns with the content: its sides swap when the aspect changes.
    GetMainHostWindow().ApplyOrientation(orientation);
    // Read after ApplyOrientation, so the view takes the size the screen has once the window has
    // turned.
    _darevView->view.bounds = GetMainHostScreen().bounds;
    onForcedOrientation(orientation);
    GetHostStatusBar().orientation = ConvertToInterfaceOrientation(orientation);
    KeyboardDelegate::FinishReorientation();
}

// The view is told before and after the exchange, which lays it out in between. The new controller
// follows the engine's request, not this argument: with request 5 and orientation 3 the content
// turns to 3 under an autorotating controller.
void DarevAppController::onForcedOrientation(int orientation)
{
    _darevView->willRotateTo(orientation);
    transitionToViewController(createRootViewController());
    _darevView->didRotate();
}

// The render delegate hears of the orientation before the content turns. Only this path tells it;
// orientDarev, which checkOrientationRequest calls directly, does not.
void DarevAppController::updateOrientationFromController(const HostViewController* controller)
{
    const int orientation = ConvertToScreenOrientation(controller->interfaceOrientation(), nullptr);
    if (_renderDelegate != nullptr && _renderDelegate->AnswersOnOrientationChange())
        _renderDelegate->onOrientationChange(orientation);
    // This replaces and destroys the root controller, which may be the very one passed in, as from
    // showGameUI. The controller must not be used after this call, so its orientation is read
    // beforehand.
    orientDarev(orientation);
}
