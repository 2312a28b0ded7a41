// Advert wrappers: banner placement by layout code, type and visibility, the pause around a
// banner's action, the failure line, and an interstitial's pause while it covers the main view and
// its reload or unload afterwards.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Darev/ADBanner.h"
#include "Classes/UI/DarevView.h"
#include "Classes/UI/DarevViewController.h"
#include "Tests/Support/RecordingHostInterface.h"

namespace ad_banner_tests
{
// Exercises the advert wrappers against a recording host, which keeps the calls made to it and the
// pause state. Placement is checked as a table of layout codes with the expected centre of the
// banner. The other tests play the advert system's part: they call the delegate methods by hand or
// post view notifications, then look at the host's calls, the visibility and the presentation
// state. The wrappers listen on the default notification center, which the tests share, so a
// banner must remove its observers when it ends.
struct PlacementCase
{
    int type;
    int layout;
    bool showing;
    HostSize parent;
    HostPoint center;
};

TEST(DarevADBanner, PlacesTheBannerByLayoutCodeTypeAndVisibility)
{
    RecordingHostInterface host;
    // A medium rectangle takes two two-bit codes: 0 is the near edge, 1 the far edge, 2 the middle
    // and 3 the user's point. Code 5 in 768 x 1024 gives 768 - 150 = 618 and 1024 - 125 = 899 for
    // a 300 x 250 box; 10 is the middle twice. Code -1 also takes the user's point, but a standard
    // banner keeps its centred x and takes only the y.
    const PlacementCase cases[] = {
        {kADAdTypeBanner, 1, true, {320, 480}, {160, 455}},
        {kADAdTypeBanner, 1, false, {320, 480}, {160, 530}},
        {kADAdTypeBanner, 0, true, {320, 480}, {160, 25}},
        // A standard banner reads only bit 0 and stays centred.
        {kADAdTypeBanner, 14, true, {320, 480}, {160, 25}},
        {kADAdTypeMediumRectangle, 10, true, {768, 1024}, {384, 512}},
        {kADAdTypeMediumRectangle, 1 | (1 << 2), true, {768, 1024}, {618, 899}},
        {kADAdTypeMediumRectangle, 0, true, {768, 1024}, {150, 125}},
        {kADAdTypeMediumRectangle, 3 | (3 << 2), true, {768, 1024}, {40, 50}},
        {kADAdTypeMediumRectangle, -1, true, {768, 1024}, {40, 50}},
        {kADAdTypeBanner, -1, true, {320, 480}, {160, 50}},
    };
    for (const PlacementCase& c : cases)
    {
        HostView parent;
        parent.bounds = c.parent;
        DarevADBanner banner(&parent, c.layout, c.type);
        banner.positionForUserLayout({40, 50});
        banner.showBanner(c.showing);
        const HostPoint center = banner.view().center();
        EXPECT_EQ(center.x, c.center.x) << c.type << " " << c.layout << " " << c.showing;
        EXPECT_EQ(center.y, c.center.y) << c.type << " " << c.layout << " " << c.showing;
    }
    // Hidden, its top edge is 25 points below the parent.
    HostView parent;
    parent.bounds = {320, 480};
    // Never shown, the banner starts hidden. Its top edge at 505 plus half its height of 50 gives
    // the centre of 530 in the hidden case of the table.
    DarevADBanner hidden(&parent, 1);
    EXPECT_EQ(hidden.view().origin.y, 480 + 25);
    EXPECT_FALSE(hidden.adVisible());
}

TEST(DarevADBanner, PausesForAnActionInsideTheApplicationAndReportsClickAndLoad)
{
    RecordingHostInterface host;
    HostView parent;
    parent.bounds = {320, 480};
    {
        // The inner scope ends the banner before the last two checks, which need its destructor to
        // have run.
        DarevADBanner banner(&parent, 1);
        EXPECT_TRUE(host.CallsContain("SetTouchViewMode"));
        ADBannerView& view = banner.view();
        // With true the action leaves the application and this call pauses nothing; with false it
        // stays inside, and the pause lasts until the action finishes. Both are allowed to begin.
        EXPECT_TRUE(banner.bannerViewActionShouldBegin(view, true));
        EXPECT_EQ(host.pauseState, 0);
        EXPECT_TRUE(banner.bannerViewActionShouldBegin(view, false));
        EXPECT_TRUE(host.DarevHostIsPaused());
        banner.bannerViewActionDidFinish(view);
        EXPECT_FALSE(host.DarevHostIsPaused());
        banner.bannerViewDidLoadAd(view);
        EXPECT_TRUE(host.CallsContain("BannerClicked"));
        EXPECT_TRUE(host.CallsContain("BannerLoaded"));

        // Shown first, so that the failure has something to hide: the centre must move from 455 to
        // 530.
        banner.showBanner(true);
        testing::internal::CaptureStdout();
        banner.bannerViewDidFailToReceiveAd(view, "no fill");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "ADBannerView error: no fill\n");
        EXPECT_FALSE(banner.adVisible());
        EXPECT_EQ(view.center().y, 530);

        // A rotation hides it until it ends; it comes back when showing.
        banner.showBanner(true);
        GetDefaultNotificationCenter().Post(kDarevViewWillRotate, nullptr);
        EXPECT_TRUE(view.hidden);
        GetDefaultNotificationCenter().Post(kDarevViewDidRotate, nullptr);
        EXPECT_FALSE(view.hidden);
    }
    EXPECT_TRUE(host.CallsContain("RemoveTouchView"));
    EXPECT_EQ(GetDefaultNotificationCenter().GetObserverCount(), 0u);
}

TEST(DarevInterstitialAd, PausesWhileItCoversTheMainViewThenReloadsOrUnloads)
{
    RecordingHostInterface host;
    const int controller = 0;
    // The second argument decides what follows an interstitial's end: true replaces it with a new
    // one, false leaves none.
    DarevInterstitialAd reloading(&controller, true);
    ASSERT_NE(reloading.view(), nullptr);
    reloading.show();
    EXPECT_EQ(reloading.view()->presentations(), 1);
    EXPECT_EQ(GetInterstitialPresentationState(), kInterstitialPresenting);
    // Showing alone does not pause; the pause comes when the main view disappears, and its return
    // resumes the host and sets the state back to idle.
    GetDefaultNotificationCenter().Post(kDarevMainViewDidDisappear, nullptr);
    EXPECT_TRUE(host.DarevHostIsPaused());
    EXPECT_EQ(GetInterstitialPresentationState(), kInterstitialPresentedAndPaused);
    GetDefaultNotificationCenter().Post(kDarevMainViewWillAppear, nullptr);
    EXPECT_FALSE(host.DarevHostIsPaused());
    EXPECT_EQ(GetInterstitialPresentationState(), kInterstitialIdle);

    // The view going away while nothing is presented pauses nothing.
    GetDefaultNotificationCenter().Post(kDarevMainViewDidDisappear, nullptr);
    EXPECT_FALSE(host.DarevHostIsPaused());

    reloading.interstitialAdDidLoad(*reloading.view());
    EXPECT_TRUE(host.CallsContain("InterstitialLoaded"));
    reloading.interstitialAdActionDidFinish(*reloading.view());
    // A new interstitial, never presented.
    ASSERT_NE(reloading.view(), nullptr);
    // The count tells the new interstitial from the old one, which had been presented once.
    EXPECT_EQ(reloading.view()->presentations(), 0);
    testing::internal::CaptureStdout();
    reloading.interstitialAdDidFailWithError(*reloading.view(), "offline");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ADInterstitialAd error: offline\n");
    EXPECT_NE(reloading.view(), nullptr);

    DarevInterstitialAd once(&controller, false);
    // Without reloading, an unload leaves the view null, so it must be tested before further use.
    once.interstitialAdDidUnload(*once.view());
    EXPECT_EQ(once.view(), nullptr);
}
} // namespace ad_banner_tests
