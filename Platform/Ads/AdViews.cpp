/*
 * Sizes and places a banner view around its centre, and counts the presentations of an
 * interstitial.
 */
#include "Platform/Ads/AdViews.h"

ADBannerView::ADBannerView(int adType) : m_AdType(adType)
{
    bounds = sizeThatFits(GetMainHostScreen().bounds);
}

HostSize ADBannerView::sizeThatFits(const HostSize& parent) const
{
    return m_AdType == kADAdTypeMediumRectangle ? HostSize{300, 250} : HostSize{parent.width, 50};
}

void ADBannerView::setCenter(const HostPoint& center)
{
    origin = {center.x - bounds.width / 2, center.y - bounds.height / 2};
}

void ADBannerView::setSize(const HostSize& size)
{
    // Read before bounds changes: the centre is derived from origin and bounds, so it would
    // otherwise shift.
    const HostPoint keptCenter = center();
    bounds = size;
    setCenter(keptCenter);
}

void ADInterstitialAd::presentFromViewController(const void*)
{
    ++m_Presentations;
}
