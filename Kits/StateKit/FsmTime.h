// FsmTime: the real-time clock the runtime's logs and real-time actions read, and the log's
// "mm:ss:ff" time format.
#pragma once

#include <string>

#include "Kits/StateKit/StateKitProcessState.h"

namespace StateWorks::StateKit
{
class FsmTime
{
public:
    // Seconds of real time; 0 until the first machine update.
    static float RealtimeSinceStartup();
    static void RealtimeBugFix() { KitState().firstUpdateHasHappened = true; }
    // Accumulates the real time of frames that did not advance.
    static void Update();
    // Two-digit minutes (hours dropped), seconds and hundredths (truncated).
    static std::string FormatTime(float seconds);
    static void DebugLog();
};
}
