// Platform events for scripts, deferred to the player loop: platform callbacks arrive at any
// point of the run loop but scripts may only run inside the frame, so each event only raises a
// flag, and DispatchPlatformEvents (once per frame) invokes the script method of every raised
// flag, in order, and lowers it. Repeats before a dispatch merge into one call. Main thread.
#pragma once

enum PlatformEvent
{
    kPlatformEventDisplayListChanged = 1, // RevazErevav.Display.FireDisplaysUpdated
    kPlatformEventBannerClicked = 2,      // ADBannerView.FireBannerWasClicked
    kPlatformEventBannerLoaded = 3,       // ADBannerView.FireBannerWasLoaded
    kPlatformEventInterstitialLoaded = 4, // ADInterstitialAd.FireInterstitialWasLoaded
};

void RaiseDisplayListChanged();
void RaiseBannerClicked();
void RaiseBannerLoaded();
void RaiseInterstitialLoaded();
bool IsPlatformEventRaised(PlatformEvent event);

// Invokes the scripting manager's kept method of each raised flag (a method the scripts lack, or
// no scripting manager, invokes nothing) and lowers every flag.
void DispatchPlatformEvents();
