// Advert views as the host uses them: a banner view (a standard banner, or a medium rectangle)
// that sits in a parent view, and a full-screen interstitial, each reporting to a delegate. No
// advert ever loads here; tests raise the delegates' events themselves. Main thread.
#pragma once

#include "Platform/Host/HostViews.h"

class ADBannerView;
class ADInterstitialAd;

class ADBannerViewDelegate
{
public:
    virtual ~ADBannerViewDelegate() = default;
    virtual bool bannerViewActionShouldBegin(ADBannerView& banner, bool willLeaveApplication) = 0;
    virtual void bannerViewActionDidFinish(ADBannerView& banner) = 0;
    virtual void bannerViewDidLoadAd(ADBannerView& banner) = 0;
    virtual void bannerViewDidFailToReceiveAd(ADBannerView& banner, const char* localizedDescription) = 0;
};

enum ADAdType
{
    kADAdTypeBanner = 0,
    kADAdTypeMediumRectangle = 1,
};

// A view in its parent's points; its centre and size place it (origin = centre - size / 2).
class ADBannerView : public HostView
{
public:
    explicit ADBannerView(int adType);

    int adType() const { return m_AdType; }
    // A standard banner spans the parent's width at 50 points; a medium rectangle is 300 x 250.
    HostSize sizeThatFits(const HostSize& parent) const;
    HostPoint center() const { return {origin.x + bounds.width / 2, origin.y + bounds.height / 2}; }
    void setCenter(const HostPoint& center);
    void setSize(const HostSize& size);

    HostView* superview = nullptr;
    ADBannerViewDelegate* delegate = nullptr;
    bool hidden = false;
    bool resizesWithParent = false;

private:
    int m_AdType;
};

class ADInterstitialAdDelegate
{
public:
    virtual ~ADInterstitialAdDelegate() = default;
    virtual bool interstitialAdActionShouldBegin(ADInterstitialAd& ad, bool willLeaveApplication) = 0;
    virtual void interstitialAdDidFailWithError(ADInterstitialAd& ad, const char* localizedDescription) = 0;
    virtual void interstitialAdDidUnload(ADInterstitialAd& ad) = 0;
    virtual void interstitialAdActionDidFinish(ADInterstitialAd& ad) = 0;
    virtual void interstitialAdDidLoad(ADInterstitialAd& ad) = 0;
};

class ADInterstitialAd
{
public:
    // Never true here: nothing loads.
    bool isLoaded() const { return false; }
    // Presents over the controller; counted for the host's tests.
    void presentFromViewController(const void* controller);
    int presentations() const { return m_Presentations; }

    ADInterstitialAdDelegate* delegate = nullptr;

private:
    int m_Presentations = 0;
};
