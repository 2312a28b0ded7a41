#include "Classes/Darev/ADBanner.h"

#include <cstdio>

#include "Classes/DarevAppController.h"
#include "Classes/UI/DarevView.h"
#include "Classes/UI/DarevViewController.h"
#include "Platform/Touch/TouchDispatcher.h"
#include "Runtime/handheld/HostInterface.h"

namespace ad_banner
{
int gInterstitialPresentationState = kInterstitialIdle;

void SetEnginePaused(bool paused)
{
    if (DarevHostInterface* host = GetDarevHostInterface())
        host->DarevHostSetPaused(paused);
}

// The application delegate takes its orientation from the root view controller again.
void UpdateOrientationFromRoot()
{
    DarevAppController* controller = GetDarevAppController();
    if (controller != nullptr && controller->rootViewController() != nullptr)
        controller->updateOrientationFromController(controller->rootViewController());
}
} // namespace ad_banner

DarevADBanner::DarevADBanner(HostView* parent, int layout, int type) : _view(std::make_unique<ADBannerView>(type))
{
    _view->contentScaleFactor = GetMainHostScreen().scale;
    _view->bounds = parent->bounds;
    _view->resizesWithParent = true;
    _view->delegate = this;
    _bannerLayout = layout;
    _showingBanner = false;
    _view->superview = parent;
    layoutBannerImpl();

    HostNotificationCenter& center = GetDefaultNotificationCenter();
    center.AddObserver(this, kDarevViewWillRotate, [this](const void*) { orientationWillChange(); });
    center.AddObserver(this, kDarevViewDidRotate, [this](const void*) { orientationDidChange(); });
    // Touches on the banner are measured in the main view.
    if (DarevHostInterface* host = GetDarevHostInterface())
        host->DarevHostSetTouchViewMode(_view.get(), 1);
    if (TouchDispatcher* touches = TouchDispatcher::Get())
        touches->AddOverlay(_view.get());
}

DarevADBanner::~DarevADBanner()
{
    GetDefaultNotificationCenter().RemoveObserver(this);
    if (TouchDispatcher* touches = TouchDispatcher::Get())
        touches->RemoveOverlay(_view.get());
    if (DarevHostInterface* host = GetDarevHostInterface())
        host->DarevHostRemoveTouchView(_view.get());
    _view->delegate = nullptr;
    _view->superview = nullptr;
}

void DarevADBanner::layoutBanner(int layout)
{
    _bannerLayout = layout;
    layoutBannerImpl();
}

void DarevADBanner::positionForUserLayout(const HostPoint& center)
{
    _userLayoutCenter = center;
    layoutBannerImpl();
}

void DarevADBanner::showBanner(bool show)
{
    _view->hidden = false;
    _showingBanner = show;
    layoutBannerImpl();
}

double DarevADBanner::layoutXImpl(const HostView& parent) const
{
    const double parentWidth = parent.bounds.width;
    const double width = _view->bounds.width;
    if (_bannerLayout == -1)
        return IsMediumRectangle() ? _userLayoutCenter.x : parentWidth / 2;
    if (!IsMediumRectangle())
        return parentWidth / 2;
    switch ((_bannerLayout >> 2) & 3)
    {
    case 0: return width / 2;
    case 1: return parentWidth - width / 2;
    case 2: return parentWidth / 2;
    default: return _userLayoutCenter.x;
    }
}

double DarevADBanner::layoutYImpl(const HostView& parent) const
{
    const double parentHeight = parent.bounds.height;
    const double height = _view->bounds.height;
    // Below the bottom edge while hidden.
    if (!_showingBanner)
        return parentHeight + height;
    if (_bannerLayout == -1)
        return _userLayoutCenter.y;
    switch (_bannerLayout & (IsMediumRectangle() ? 3 : 1))
    {
    case 0: return height / 2;
    case 1: return parentHeight - height / 2;
    case 2: return parentHeight / 2;
    default: return _userLayoutCenter.y;
    }
}

void DarevADBanner::layoutBannerImpl()
{
    const HostView* parent = _view->superview;
    if (parent == nullptr)
        return;
    _view->setSize(_view->sizeThatFits(parent->bounds));
    _view->setCenter({layoutXImpl(*parent), layoutYImpl(*parent)});
}

void DarevADBanner::orientationWillChange()
{
    _view->hidden = true;
}

void DarevADBanner::orientationDidChange()
{
    if (_showingBanner)
        _view->hidden = false;
    layoutBannerImpl();
}

bool DarevADBanner::bannerViewActionShouldBegin(ADBannerView&, bool willLeaveApplication)
{
    if (!willLeaveApplication)
        ad_banner::SetEnginePaused(true);
    return true;
}

void DarevADBanner::bannerViewActionDidFinish(ADBannerView& banner)
{
    ad_banner::UpdateOrientationFromRoot();
    ad_banner::SetEnginePaused(false);
    if (DarevHostInterface* host = GetDarevHostInterface())
        host->DarevHostBannerClicked(&banner, true);
}

void DarevADBanner::bannerViewDidLoadAd(ADBannerView& banner)
{
    if (DarevHostInterface* host = GetDarevHostInterface())
        host->DarevHostBannerLoaded(&banner);
}

void DarevADBanner::bannerViewDidFailToReceiveAd(ADBannerView&, const char* localizedDescription)
{
    std::printf("ADBannerView error: %s\n", localizedDescription != nullptr ? localizedDescription : "");
    std::fflush(stdout);
    _showingBanner = false;
    layoutBannerImpl();
}

DarevInterstitialAd::DarevInterstitialAd(const void* controller, bool autoReload)
    : _view(std::make_unique<ADInterstitialAd>()), _presentController(controller), _autoReload(autoReload)
{
    HostNotificationCenter& center = GetDefaultNotificationCenter();
    center.AddObserver(this, kDarevMainViewDidDisappear, [this](const void*) { viewDidDisappear(); });
    center.AddObserver(this, kDarevMainViewWillAppear, [this](const void*) { viewWillAppear(); });
    _view->delegate = this;
}

DarevInterstitialAd::~DarevInterstitialAd()
{
    GetDefaultNotificationCenter().RemoveObserver(this);
    unloadAD();
}

void DarevInterstitialAd::show()
{
    ad_banner::gInterstitialPresentationState = kInterstitialPresenting;
    if (_view != nullptr)
        _view->presentFromViewController(_presentController);
}

void DarevInterstitialAd::unloadAD()
{
    if (_view != nullptr)
        _view->delegate = nullptr;
    _view.reset();
}

void DarevInterstitialAd::reloadAD()
{
    unloadAD();
    _view = std::make_unique<ADInterstitialAd>();
    _view->delegate = this;
}

void DarevInterstitialAd::viewDidDisappear()
{
    if (ad_banner::gInterstitialPresentationState != kInterstitialPresenting)
        return;
    ad_banner::SetEnginePaused(true);
    ad_banner::gInterstitialPresentationState = kInterstitialPresentedAndPaused;
}

void DarevInterstitialAd::viewWillAppear()
{
    if (ad_banner::gInterstitialPresentationState != kInterstitialPresentedAndPaused)
        return;
    ad_banner::SetEnginePaused(false);
    ad_banner::gInterstitialPresentationState = kInterstitialIdle;
}

bool DarevInterstitialAd::interstitialAdActionShouldBegin(ADInterstitialAd&, bool)
{
    return true;
}

void DarevInterstitialAd::interstitialAdDidFailWithError(ADInterstitialAd&, const char* localizedDescription)
{
    std::printf("ADInterstitialAd error: %s\n", localizedDescription != nullptr ? localizedDescription : "");
    std::fflush(stdout);
    reloadAD();
}

void DarevInterstitialAd::interstitialAdDidUnload(ADInterstitialAd&)
{
    ActionEnded();
}

void DarevInterstitialAd::interstitialAdActionDidFinish(ADInterstitialAd&)
{
    ActionEnded();
}

void DarevInterstitialAd::ActionEnded()
{
    ad_banner::UpdateOrientationFromRoot();
    if (_autoReload)
        reloadAD();
    else
        unloadAD();
}

void DarevInterstitialAd::interstitialAdDidLoad(ADInterstitialAd& ad)
{
    if (DarevHostInterface* host = GetDarevHostInterface())
        host->DarevHostInterstitialLoaded(&ad);
}

int GetInterstitialPresentationState()
{
    return ad_banner::gInterstitialPresentationState;
}
