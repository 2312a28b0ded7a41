// Advert wrappers: DarevADBanner places a banner at an edge of its parent or at a point of the
// scripts' choosing (layout code: bits 0-1 vertical, 2-3 horizontal, -1 manual), moves it below
// the screen while hidden, and pauses the engine while the user is in its advert;
// DarevInterstitialAd presents a full-screen advert and pauses the engine while it covers the main
// view. Their loads and clicks reach scripts through the engine's deferred events. Main thread.
#pragma once

#include <memory>

#include "Platform/Ads/AdViews.h"

class DarevADBanner : public ADBannerViewDelegate
{
public:
    DarevADBanner(HostView* parent, int layout, int type = kADAdTypeBanner);
    ~DarevADBanner() override;
    DarevADBanner(const DarevADBanner&) = delete;
    DarevADBanner& operator=(const DarevADBanner&) = delete;

    void layoutBanner(int layout);
    void positionForUserLayout(const HostPoint& center);
    void showBanner(bool show);
    double layoutXImpl(const HostView& parent) const;
    double layoutYImpl(const HostView& parent) const;
    void layoutBannerImpl();
    void orientationWillChange();
    void orientationDidChange();

    ADBannerView& view() { return *_view; }
    bool adVisible() const { return _showingBanner; }

    bool bannerViewActionShouldBegin(ADBannerView& banner, bool willLeaveApplication) override;
    void bannerViewActionDidFinish(ADBannerView& banner) override;
    void bannerViewDidLoadAd(ADBannerView& banner) override;
    void bannerViewDidFailToReceiveAd(ADBannerView& banner, const char* localizedDescription) override;

private:
    bool IsMediumRectangle() const { return _view->adType() == kADAdTypeMediumRectangle; }

    std::unique_ptr<ADBannerView> _view;
    HostPoint _userLayoutCenter;
    int _bannerLayout = 0;
    bool _showingBanner = false;
};

enum InterstitialPresentationState
{
    kInterstitialIdle = 0,
    kInterstitialPresenting = 1,
    kInterstitialPresentedAndPaused = 2,
};

class DarevInterstitialAd : public ADInterstitialAdDelegate
{
public:
    DarevInterstitialAd(const void* controller, bool autoReload);
    ~DarevInterstitialAd() override;
    DarevInterstitialAd(const DarevInterstitialAd&) = delete;
    DarevInterstitialAd& operator=(const DarevInterstitialAd&) = delete;

    void show();
    void unloadAD();
    void reloadAD();
    // Null after unloadAD.
    ADInterstitialAd* view() { return _view.get(); }

    // The main view's listener calls.
    void viewDidDisappear();
    void viewWillAppear();

    bool interstitialAdActionShouldBegin(ADInterstitialAd& ad, bool willLeaveApplication) override;
    void interstitialAdDidFailWithError(ADInterstitialAd& ad, const char* localizedDescription) override;
    void interstitialAdDidUnload(ADInterstitialAd& ad) override;
    void interstitialAdActionDidFinish(ADInterstitialAd& ad) override;
    void interstitialAdDidLoad(ADInterstitialAd& ad) override;

private:
    void ActionEnded();

    std::unique_ptr<ADInterstitialAd> _view;
    const void* _presentController;
    bool _autoReload;
};

// Process-wide: idle, presenting, or presented with the engine paused by it.
int GetInterstitialPresentationState();
