/*
 * Keeps one flag per platform event, which the Raise functions set and the dispatch loop turns
 * into script calls. The event number serves as array index, switch case and loop counter, so a
 * new event needs the array, MethodOf and the loop's upper bound changed together.
 */
#include "Runtime/handheld/PlatformEvents.h"

#include <cstdint>

#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"

namespace platform_events
{
// Indexed by the event number; slot 0 unused.
uint8_t gPlatformEventFlags[5] = {};

// A number without a case gives an empty handle, which the dispatch loop skips through its IsEmpty
// test.
ScriptingMethodHandle MethodOf(PlatformEvent event, const CommonScriptingClasses& common)
{
    switch (event)
    {
    case kPlatformEventDisplayListChanged: return common.fireDisplaysUpdated;
    case kPlatformEventBannerClicked: return common.fireBannerWasClicked;
    case kPlatformEventBannerLoaded: return common.fireBannerWasLoaded;
    case kPlatformEventInterstitialLoaded: return common.fireInterstitialWasLoaded;
    }
    return {};
}
} // namespace platform_events

void RaiseDisplayListChanged()
{
    platform_events::gPlatformEventFlags[kPlatformEventDisplayListChanged] = 1;
}

void RaiseBannerClicked()
{
    platform_events::gPlatformEventFlags[kPlatformEventBannerClicked] = 1;
}

void RaiseBannerLoaded()
{
    platform_events::gPlatformEventFlags[kPlatformEventBannerLoaded] = 1;
}

void RaiseInterstitialLoaded()
{
    platform_events::gPlatformEventFlags[kPlatformEventInterstitialLoaded] = 1;
}

bool IsPlatformEventRaised(PlatformEvent event)
{
    return platform_events::gPlatformEventFlags[event] == 1;
}

void DispatchPlatformEvents()
{
    using namespace platform_events;
    const ScriptingManager* manager = GetScriptingManagerIfExists();
    // Events go out by number, not by when they were raised. A script run for event 2 that raises
    // 4 is heard later in this same pass, while raising 1 waits for the next dispatch.
    for (int event = kPlatformEventDisplayListChanged; event <= kPlatformEventInterstitialLoaded; ++event)
    {
        if (gPlatformEventFlags[event] != 1)
            continue;
        // Lowered first: a script raising the same event again is heard at the next dispatch.
        gPlatformEventFlags[event] = 0;
        // The flag is already down here, so an event that comes before the scripting manager
        // exists is dropped, not kept for later.
        if (manager == nullptr)
            continue;
        const ScriptingMethodHandle method = MethodOf(static_cast<PlatformEvent>(event), manager->GetCommonClasses());
        if (!method.IsEmpty())
            ScriptingInvocation(method).Invoke();
    }
}
