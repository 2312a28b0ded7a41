/*
 * Follows fingers through a fixed table of slots and turns platform touch events into one state
 * per finger and frame. SendTouches frees finished slots, finds or takes a slot for each touch,
 * merges its phase, records position and time, and then cancels fingers the platform no longer
 * lists. UpdateInputFrame closes the frame by ageing silent fingers, copying the table into the
 * snapshot and raising the frame counter. A slot's frameStamp against that counter tells whether
 * the finger had an event in the open frame, and much of the logic rests on this comparison.
 */
#include "Runtime/handheld/TouchInput.h"

#include <algorithm>
#include <set>

#include "Platform/Touch/TouchDispatcher.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/handheld/HostInterface.h"
#include "Runtime/handheld/MotionInput.h"
#include "Runtime/handheld/MouseEmulation.h"
#include "Runtime/handheld/ScreenManager.h"

namespace
{
// The line the stale-touch report has always carried.
constexpr int kStaleTouchLogLine = 345;

struct TouchTable
{
    TouchSlot live[kTouchSlotCount];
    // One past the highest slot in use, not the number of fingers: free slots can lie below it, so
    // walks must test platformTouch.
    unsigned liveCount = 0;
    // The snapshot as scripts read it, taken by UpdateInputFrame: the fingers of the frame it
    // closed, packed in slot order (so a read by index costs no walk), and how many of the
    // snapshot's fingers are down and have not ended.
    Touch reported[kTouchSlotCount];
    unsigned reportedCount = 0;
    unsigned activeCount = 0;
    // Starts above 0 so that a reset slot, stamped 0, counts as last touched in an earlier frame.
    uint32_t frame = 1;
    // Views are kept by address and compared, not followed. One that goes away needs
    // RemoveTouchView, or a new view at the same address would inherit its mode.
    std::set<const HostView*> ignoredViews;
    std::set<const HostView*> mainCoordinateViews;
};

TouchTable gTouchTable;

bool IsTouchFinished(int32_t phase)
{
    return phase == kTouchEnded || phase == kTouchCanceled;
}

// Clears what is summed or counted per frame. Position and timestamp stay, because the next event
// measures its time from that timestamp.
void ResetTouchSlotForFrame(TouchSlot& slot, int32_t phase)
{
    slot.m_PositionDelta = Vector2f();
    slot.m_TimeDelta = 0.0f;
    slot.m_TapCount = 0;
    slot.m_Phase = phase;
    slot.pendingPhase = 0;
}

// Frees slots whose end was reported in an earlier frame, then trims the live count.
void FreeFinishedTouchSlots(TouchTable& table)
{
    unsigned highest = 0;
    for (unsigned i = 0; i < table.liveCount; ++i)
    {
        TouchSlot& slot = table.live[i];
        // A finger that ended in frame 7 keeps its slot until a batch arrives in frame 8 or later,
        // so the snapshot closing frame 7 still shows the end.
        if (slot.frameStamp < table.frame && (slot.platformTouch == nullptr || IsTouchFinished(slot.m_Phase)))
            slot.platformTouch = nullptr;
        if (slot.platformTouch != nullptr)
            highest = i + 1;
    }
    table.liveCount = highest;
}

TouchSlot* FindTouchSlot(TouchTable& table, const PlatformTouch* touch)
{
    for (unsigned i = 0; i < table.liveCount; ++i)
    {
        TouchSlot& slot = table.live[i];
        // A slot whose finger has ended, or has an end waiting, no longer matches. If the same
        // platform touch object turns up again it gets a new slot, and the old finger's end is
        // still reported.
        if (slot.platformTouch == touch && (slot.frameStamp < table.frame || !IsTouchFinished(slot.m_Phase)) &&
            !IsTouchFinished(slot.pendingPhase))
            return &slot;
    }
    return nullptr;
}

TouchSlot* TakeFreeTouchSlot(TouchTable& table, const PlatformTouch* touch)
{
    // Searches the whole table and takes the lowest free slot, so finger ids stay small. With
    // slots 0 and 2 in use it takes 1 and liveCount stays 3; the next finger takes 3 and raises it
    // to 4.
    for (unsigned i = 0; i < kTouchSlotCount; ++i)
    {
        TouchSlot& slot = table.live[i];
        if (slot.platformTouch == nullptr)
        {
            slot.platformTouch = touch;
            table.liveCount = std::max(table.liveCount, i + 1);
            return &slot;
        }
    }
    return nullptr;
}

// Must run before RecordTouch, which stamps the slot with the current frame and would hide that
// this is the finger's first event of the frame. Within one frame a beginning outlasts later
// moves, a move replaces standing still, and an end replaces a move.
void MergeTouchPhase(TouchTable& table, TouchSlot& slot, const PlatformTouch& touch)
{
    const int32_t phase = touch.phase;
    if (phase == kTouchBegan)
    {
        // Time is counted from the beginning, not from the last event of the slot's previous
        // finger.
        slot.timestamp = static_cast<float>(touch.timestamp);
        ResetTouchSlotForFrame(slot, phase);
    }
    else if (slot.frameStamp < table.frame)
        ResetTouchSlotForFrame(slot, phase);
    else if (IsTouchFinished(phase))
    {
        // An end in the frame of its beginning waits a frame, so the beginning is seen.
        if (slot.m_Phase == kTouchBegan)
            slot.pendingPhase = phase;
        else
            slot.m_Phase = phase;
    }
    else if (phase == kTouchMoved && slot.m_Phase == kTouchStationary)
        slot.m_Phase = kTouchMoved;
}

// The screen's size in pixels, read once per batch rather than for every point converted.
struct ScreenPixels
{
    float width = 0.0f;
    float height = 0.0f;
};

ScreenPixels ReadScreenPixels()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    // Without a screen manager the size is 0 x 0 and converted points land on the origin.
    if (screen == nullptr)
        return {};
    return {static_cast<float>(screen->GetWidth()), static_cast<float>(screen->GetHeight())};
}

Vector2f ViewPointToPixels(const ScreenPixels& screen, const HostView& view, HostPoint point)
{
    // Scales by the view's share and flips y. In a 320 x 480 view on a 640 x 960 screen, point
    // (80, 120) becomes (160, 720). The view's bounds must not be zero, since they are divisors.
    const float x = static_cast<float>(point.x / view.bounds.width);
    const float y = static_cast<float>(point.y / view.bounds.height);
    return Vector2f{screen.width * x, screen.height * (1.0f - y)};
}

const HostView* ReferenceViewFor(const TouchTable& table, const PlatformTouch& touch)
{
    // A view set to main coordinates still falls back to its own space while there is no
    // dispatcher or main view. The result is null when the touch has no view, and RecordTouch then
    // leaves the position alone.
    if (table.mainCoordinateViews.count(touch.view) != 0)
    {
        if (const TouchDispatcher* dispatcher = TouchDispatcher::Get(); dispatcher && dispatcher->GetMainView())
            return dispatcher->GetMainView();
    }
    return touch.view;
}

void RecordTouch(TouchTable& table, TouchSlot& slot, const PlatformTouch& touch, const ScreenPixels& screen)
{
    const HostView* reference = ReferenceViewFor(table, touch);
    if (reference != nullptr)
    {
        const HostPoint location = touch.LocationInView(*reference);
        const Vector2f position = ViewPointToPixels(screen, *reference, location);
        const Vector2f previous = ViewPointToPixels(screen, *reference, touch.PreviousLocationInView(*reference));
        slot.m_Position = position;
        slot.m_RawPosition = Vector2f{static_cast<float>(location.x), static_cast<float>(location.y)};
        // Deltas add up over the frame's events: two moves of 3 and 4 pixels report 7.
        slot.m_PositionDelta.x += position.x - previous.x;
        slot.m_PositionDelta.y += position.y - previous.y;
    }
    slot.m_TapCount = touch.tapCount;
    // Needs the previous event's timestamp, which is overwritten at the end. Events at 10.0, 10.25
    // and 10.5 seconds in the frame of the beginning sum to 0.5. A clock that steps back adds
    // nothing.
    slot.m_TimeDelta += static_cast<float>(std::max(0.0, touch.timestamp - static_cast<double>(slot.timestamp)));
    slot.frameStamp = table.frame;
    slot.m_TimeDelta = std::max(slot.m_TimeDelta, 0.0f);
    slot.timestamp = std::max(0.0f, static_cast<float>(touch.timestamp));
}

// Whether touch is in allTouches, searched from the place of the last hit on: the platform
// tends to list its touches in the order they took their slots, so a walk over the slots finds
// each one at once.
bool ContainsTouch(const PlatformTouchSet& allTouches, const PlatformTouch* touch, size_t& searchFrom)
{
    const size_t count = allTouches.size();
    // Walks the list once around, wrapping at its end: with three touches and a start at 2 it
    // looks at 2, 0 and 1. An empty list gives false, and a miss leaves searchFrom where it was.
    for (size_t step = 0, at = searchFrom; step < count; ++step, at = at + 1 == count ? 0 : at + 1)
    {
        if (allTouches[at] == touch)
        {
            searchFrom = at + 1 == count ? 0 : at + 1;
            return true;
        }
    }
    return false;
}

void CancelStaleTouches(TouchTable& table, const PlatformTouchSet& allTouches)
{
    size_t searchFrom = 0;
    for (unsigned i = 0; i < table.liveCount; ++i)
    {
        TouchSlot& slot = table.live[i];
        // Fingers that have ended, or whose end is held back, may rightly be missing from the
        // platform's list.
        if (slot.platformTouch == nullptr || IsTouchFinished(slot.m_Phase) || IsTouchFinished(slot.pendingPhase))
            continue;
        if (!ContainsTouch(allTouches, slot.platformTouch, searchFrom))
        {
            slot.m_Phase = kTouchCanceled;
            LogMessage("Stale touch detected!", 0, "", kStaleTouchLogLine, kLogModeError, 0, 0);
        }
    }
}
} // namespace

void InitInput()
{
    gTouchTable.frame = 1;
    ResetTouches();
    ClearAccelerationEvents();
}

// Gives each slot its finger id, so it has to run before the first touch. The snapshot is emptied
// too, while the frame counter and the views' modes stay.
void ResetTouches()
{
    TouchTable& table = gTouchTable;
    for (int i = 0; i < kTouchSlotCount; ++i)
    {
        TouchSlot& slot = table.live[i];
        slot.m_Phase = kTouchCanceled;
        slot.platformTouch = nullptr;
        slot.frameStamp = 0;
        slot.pendingPhase = 0;
        slot.m_FingerId = i;
    }
    table.liveCount = 0;
    table.reportedCount = 0;
    table.activeCount = 0;
}

void ShutdownInput()
{
    ResetTouches();
    ClearAccelerationEvents();
    if (const auto stop = GetDarevHostCallbacks().StopDeviceOrientationNotifications)
        stop();
}

void SendTouches(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches)
{
    TouchTable& table = gTouchTable;
    // Done before the batch so that slots of finished fingers can serve new ones in it.
    FreeFinishedTouchSlots(table);
    const ScreenPixels screen = ReadScreenPixels();
    for (const PlatformTouch* touch : touches)
    {
        if (touch == nullptr || table.ignoredViews.count(touch->view) != 0)
            continue;
        TouchSlot* slot = FindTouchSlot(table, touch);
        if (slot == nullptr)
            slot = TakeFreeTouchSlot(table, touch);
        // Past 128 fingers the rest wait for a free slot.
        if (slot == nullptr)
            continue;
        MergeTouchPhase(table, *slot, *touch);
        RecordTouch(table, *slot, *touch, screen);
    }
    CancelStaleTouches(table, allTouches);
}

void UpdateInputFrame()
{
    TouchTable& table = gTouchTable;
    const uint32_t frame = table.frame;
    unsigned reported = 0;
    unsigned active = 0;
    for (unsigned i = 0; i < table.liveCount; ++i)
    {
        TouchSlot& slot = table.live[i];
        if (slot.platformTouch == nullptr)
            continue;
        // A finger silent this frame shows the end held back from its last frame, or stands still.
        if (slot.frameStamp < frame && !IsTouchFinished(slot.m_Phase))
        {
            // A tap that begins and ends in frame 7 is reported as begun when 7 closes, and here
            // as ended when 8 closes.
            if (IsTouchFinished(slot.pendingPhase))
            {
                slot.m_Phase = slot.pendingPhase;
                slot.pendingPhase = 0;
            }
            else
                slot.m_Phase = kTouchStationary;
            slot.m_PositionDelta = Vector2f();
            // Stamped as current so that the test below puts the silent finger into the snapshot
            // too. A finger already finished in an earlier frame keeps its old stamp and is left
            // out.
            slot.frameStamp = frame;
        }
        if (slot.frameStamp == frame)
            table.reported[reported++] = slot;
        if (!IsTouchFinished(slot.m_Phase))
            ++active;
    }
    table.reportedCount = reported;
    table.activeCount = active;
    // Raised once the snapshot is complete: from here on, events belong to the next frame.
    ++table.frame;
    EmulateMouseFromTouches();
    // The controllers are the host's; their poll closes the frame's input update.
    if (const auto poll = GetDarevHostCallbacks().PollGameControllers)
        poll();
}

unsigned GetTouchCount()
{
    return gTouchTable.reportedCount;
}

bool GetTouch(unsigned index, Touch& out)
{
    const TouchTable& table = gTouchTable;
    if (index >= table.reportedCount)
        return false;
    out = table.reported[index];
    return true;
}

std::span<const Touch> GetFrameTouches()
{
    return {gTouchTable.reported, gTouchTable.reportedCount};
}

unsigned GetActiveTouchCount()
{
    return gTouchTable.activeCount;
}

bool GetMultiTouchEnabled()
{
    const TouchDispatcher* dispatcher = TouchDispatcher::Get();
    return dispatcher != nullptr && dispatcher->IsMultipleTouchEnabled();
}

void SetTouchViewMode(const HostView* view, int mode)
{
    // Removing first keeps a view in at most one set. Any other mode leaves it in neither, which
    // means its touches count and are measured in the view itself.
    RemoveTouchView(view);
    if (mode == kTouchViewIgnored)
        gTouchTable.ignoredViews.insert(view);
    else if (mode == kTouchViewInMainCoordinates)
        gTouchTable.mainCoordinateViews.insert(view);
}

void RemoveTouchView(const HostView* view)
{
    gTouchTable.ignoredViews.erase(view);
    gTouchTable.mainCoordinateViews.erase(view);
}

Vector2f ConvertViewPointToScreen(const HostView& view, HostPoint point)
{
    return ViewPointToPixels(ReadScreenPixels(), view, point);
}

const TouchSlot* GetLiveTouchSlots()
{
    return gTouchTable.live;
}

unsigned GetLiveTouchCount()
{
    return gTouchTable.liveCount;
}

uint32_t GetTouchFrameCounter()
{
    return gTouchTable.frame;
}
