// The application controller's view hierarchy: the main view, the root view controller, the
// game's view shown once the engine is up, and the orientation kept in step with the engine's
// request.
#include "Classes/DarevAppController.h"
#include "Classes/HostAssert.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/UI/DarevView.h"
#include "Classes/UI/DarevViewController.h"
#include "Platform/Host/HostViews.h"
#include "Runtime/handheld/HostInterface.h"

namespace
{
const char* const kViewHandlingSource = "Classes/UI/DarevAppController+ViewHandling";
}

void DarevAppController::createViewHierarchy()
{
    DAREV_HOST_ASSERT(_darevView != nullptr, "_darevView should be inited at this point", kViewHandlingSource, 68);
    createViewHierarchyImpl();
    DAREV_HOST_ASSERT(_rootController != nullptr, "createViewHierarchyImpl must assign _rootController",
                      kViewHandlingSource, 73);
    _rootController->assignDarevView(_darevView.get());
}

void DarevAppController::createViewHierarchyImpl()
{
    _rootController = createRootViewController();
}

DarevView* DarevAppController::initDarevView()
{
    m_TouchDispatcher.SetMainView(nullptr, nullptr);
    _darevView.reset(DarevView::initFromMainScreen());
    m_TouchDispatcher.SetMainView(&_darevView->view, _darevView.get());
    return _darevView.get();
}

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
    updateOrientationFromController(_rootController.get());
    _darevView->recreateGLESSurface();
    DarevHostState& state = GetDarevHostState();
    state.engineInitialized = true;
    state.skipPresent = true;
    if (!m_Host.DarevHostIsPaused())
        RepaintFrame(false);
    state.skipPresent = false;
    repaint();
}

void DarevAppController::WindowResized(int width, int height)
{
    GetMainHostScreen().bounds = {static_cast<double>(width), static_cast<double>(height)};
    if (_darevView == nullptr)
        return;
    _darevView->view.bounds = GetMainHostScreen().bounds;
    _darevView->layoutSubviews();
}

void DarevAppController::transitionToViewController(std::unique_ptr<DarevViewControllerBase> controller)
{
    controller->assignDarevView(_darevView.get());
    _rootController = std::move(controller);
    _darevView->layoutSubviews();
}

void DarevAppController::checkOrientationRequest()
{
    DarevHostState& state = GetDarevHostState();
    const int requested = m_Host.DarevHostRequestedOrientation();
    if (requested == 5)
    {
        if (!state.autorotationApplied)
            transitionToViewController(createRootViewController());
        state.autorotationApplied = true;
        return;
    }
    if (requested != _darevView->contentOrientation())
        orientDarev(requested);
    state.autorotationApplied = false;
}

void DarevAppController::orientDarev(int orientation)
{
    if (GetDarevHostState().engineInitialized)
        m_Host.DarevHostFinishRendering();
    // The window turns with the content: its sides swap when the aspect changes.
    GetMainHostWindow().ApplyOrientation(orientation);
    _darevView->view.bounds = GetMainHostScreen().bounds;
    onForcedOrientation(orientation);
}

void DarevAppController::onForcedOrientation(int orientation)
{
    _darevView->willRotateTo(orientation);
    transitionToViewController(createRootViewController());
    _darevView->didRotate();
}

void DarevAppController::updateOrientationFromController(const DarevViewControllerBase* controller)
{
    const int orientation = controller->interfaceOrientation();
    if (_renderDelegate != nullptr && _renderDelegate->AnswersOnOrientationChange())
        _renderDelegate->onOrientationChange(orientation);
    orientDarev(orientation);
}
