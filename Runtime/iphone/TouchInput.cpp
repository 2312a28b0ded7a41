/*
 * Turns the platform's touch events into the touches scripts read each frame. SendTouches merges
 * events into live slots stamped with the current frame; UpdateInputFrame then settles the touches
 * that had no event, copies the live slots to a snapshot and raises the frame counter.
 * GetTouchCount and GetTouch read only the snapshot, so their answers hold until the next update.
 * The state is one global table without a lock, so these calls belong on one thread.
 */
#include "Runtime/iphone/TouchInput.h"

#include <algorithm>
#include <set>

#include "Platform/Touch/TouchDispatcher.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/iphone/MouseEmulation.h"
#include "Runtime/iphone/ScreenManager.h"

namespace
{
// The line the stale-touch report has always carried.
constexpr int kStaleTouchLogLine = 345;

struct TouchTable
{
    TouchSlot live[kTouchSlotCount];
    // One past the highest slot that may be in use, not a number of touches: with slots 0 and 2
    // taken it is 3.
    unsigned liveCount = 0;
    TouchSlot snapshot[kTouchSlotCount];
    unsigned snapshotCount = 0;
    // Starts at 1 so that a reset slot's stamp of 0 counts as an earlier frame.
    uint32_t frame = 1;
    std::set<const HostView*> ignoredViews;
    std::set<const HostView*> mainCoordinateViews;
};

TouchTable gTouchTable;
TouchInputHooks gTouchInputHooks;

bool IsTouchFinished(int32_t phase)
{
    return phase == kTouchEnded || phase == kTouchCanceled;
}

void CallTouchInputHook(void (*hook)())
{
    if (hook != nullptr)
        hook();
}

// Clears what is gathered per frame but leaves position and timestamp, which the next event is
// measured against.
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
        // An end stamped with the current frame has to stay until UpdateInputFrame has copied it,
        // or scripts would miss it.
        if (slot.frameStamp < table.frame && (slot.platformTouch == nullptr || IsTouchFinished(slot.m_Phase)))
            slot.platformTouch = nullptr;
        if (slot.platformTouch != nullptr)
            highest = i + 1;
    }
    // Only free slots at the top are trimmed. Gaps lower down remain, because moving a slot would
    // change its finger id.
    table.liveCount = highest;
}

TouchSlot* FindTouchSlot(TouchTable& table, const PlatformTouch* touch)
{
    for (unsigned i = 0; i < table.liveCount; ++i)
    {
        TouchSlot& slot = table.live[i];
        // A touch that ended in this frame, or whose end is waiting, does not match. If the same
        // touch object begins again at once, it gets a slot of its own and the end is kept.
        if (slot.platformTouch == touch && (slot.frameStamp < table.frame || !IsTouchFinished(slot.m_Phase)) &&
            !IsTouchFinished(slot.pendingPhase))
            return &slot;
    }
    return nullptr;
}

TouchSlot* TakeFreeTouchSlot(TouchTable& table, const PlatformTouch* touch)
{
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

// Has to run before RecordTouch, which renews the stamp used here to recognise the slot's first
// event of the frame. That event clears the deltas and sets the phase; later ones keep the sums
// and change the phase only for an end or for a move after stationary. Began then moved stays
// began, while moved then ended reads ended.
void MergeTouchPhase(TouchTable& table, TouchSlot& slot, const PlatformTouch& touch)
{
    const int32_t phase = touch.phase;
    if (phase == kTouchBegan)
    {
        // RecordTouch measures from this time, so a beginning gets a time delta of 0.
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

// A view in main coordinates is measured in the main view, or in its own view while there is no
// main view.
const HostView* ReferenceViewFor(const TouchTable& table, const PlatformTouch& touch)
{
    if (table.mainCoordinateViews.count(touch.view) != 0)
    {
        if (const TouchDispatcher* dispatcher = TouchDispatcher::Get(); dispatcher && dispatcher->GetMainView())
            return dispatcher->GetMainView();
    }
    return touch.view;
}

void RecordTouch(TouchTable& table, TouchSlot& slot, const PlatformTouch& touch)
{
    const HostView* reference = ReferenceViewFor(table, touch);
    if (reference != nullptr)
    {
        const HostPoint location = touch.LocationInView(*reference);
        const Vector2f position = ConvertViewPointToScreen(*reference, location);
        const Vector2f previous = ConvertViewPointToScreen(*reference, touch.PreviousLocationInView(*reference));
        slot.m_Position = position;
        slot.m_RawPosition = Vector2f{static_cast<float>(location.x), static_cast<float>(location.y)};
        // Moves within one frame add up: 100 to 110 and then 110 to 125 give a delta of 25.
        slot.m_PositionDelta.x += position.x - previous.x;
        slot.m_PositionDelta.y += position.y - previous.y;
    }
    slot.m_TapCount = touch.tapCount;
    // Uses the previous event's time, so it must come before the timestamp is replaced below.
    // After an event at 10.0, events at 10.25 and 10.75 in one frame sum to 0.75.
    slot.m_TimeDelta += static_cast<float>(std::max(0.0, touch.timestamp - static_cast<double>(slot.timestamp)));
    slot.frameStamp = table.frame;
    slot.m_TimeDelta = std::max(slot.m_TimeDelta, 0.0f);
    slot.timestamp = std::max(0.0f, static_cast<float>(touch.timestamp));
}

// A touch whose end never arrived would otherwise be kept as stationary frame after frame. Slots
// already ended, or with an end waiting, are left alone.
void CancelStaleTouches(TouchTable& table, const PlatformTouchSet& allTouches)
{
    for (unsigned i = 0; i < table.liveCount; ++i)
    {
        TouchSlot& slot = table.live[i];
        if (slot.platformTouch == nullptr || IsTouchFinished(slot.m_Phase) || IsTouchFinished(slot.pendingPhase))
            continue;
        if (std::find(allTouches.begin(), allTouches.end(), slot.platformTouch) == allTouches.end())
        {
            slot.m_Phase = kTouchCanceled;
            LogMessage("Stale touch detected!", 0, "", kStaleTouchLogLine, kLogModeError, 0, 0);
        }
    }
}

// The snapshot slots scripts see this frame, in slot order.
template <class Visit>
bool ForEachReportedTouch(Visit visit)
{
    const TouchTable& table = gTouchTable;
    for (unsigned i = 0; i < table.snapshotCount; ++i)
    {
        const TouchSlot& slot = table.snapshot[i];
        // The counter was raised after the copy, so touches of the reported frame carry the frame
        // before it. Older stamps, such as an end already shown, are passed over.
        if (slot.frameStamp == table.frame - 1 && slot.platformTouch != nullptr && visit(slot))
            return true;
    }
    return false;
}
} // namespace

void InitInput()
{
    gTouchTable.frame = 1;
    ResetTouches();
    CallTouchInputHook(gTouchInputHooks.clearAccelerationEvents);
}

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
        // The finger id is the slot's index and survives reuse, so a new finger takes the id of
        // the lowest free slot.
        slot.m_FingerId = i;
    }
    table.liveCount = 0;
    table.snapshotCount = 0;
}

void ShutdownInput()
{
    ResetTouches();
    CallTouchInputHook(gTouchInputHooks.clearAccelerationEvents);
    CallTouchInputHook(gTouchInputHooks.stopDeviceOrientationNotifications);
}

void SendTouches(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches)
{
    TouchTable& table = gTouchTable;
    // Freeing comes first so that slots of finished touches can be taken by the new ones.
    FreeFinishedTouchSlots(table);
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
        RecordTouch(table, *slot, *touch);
    }
    CancelStaleTouches(table, allTouches);
}

void UpdateInputFrame()
{
    TouchTable& table = gTouchTable;
    const unsigned count = table.liveCount;
    if (count > 0)
    {
        // Picks touches that are still down but had no event in this frame.
        auto silent = [&table](const TouchSlot& slot) {
            return slot.frameStamp < table.frame && slot.platformTouch != nullptr && !IsTouchFinished(slot.m_Phase);
        };
        // Waiting ends are delivered before the stationary pass, which would stamp these slots and
        // hold the end back again. A tap that began and ended in frame 5 is copied as began in
        // frame 5 and as ended in frame 6.
        for (unsigned i = 0; i < count; ++i)
        {
            TouchSlot& slot = table.live[i];
            if (silent(slot) && IsTouchFinished(slot.pendingPhase))
            {
                slot.m_Phase = slot.pendingPhase;
                slot.pendingPhase = 0;
                slot.m_PositionDelta = Vector2f();
                slot.frameStamp = table.frame;
            }
        }
        for (unsigned i = 0; i < count; ++i)
        {
            TouchSlot& slot = table.live[i];
            if (silent(slot))
            {
                slot.m_Phase = kTouchStationary;
                slot.m_PositionDelta = Vector2f();
                slot.frameStamp = table.frame;
            }
        }
        std::copy(table.live, table.live + count, table.snapshot);
    }
    table.snapshotCount = count;
    // Comes after the copy and before the steps below, since the reported touches are found by a
    // stamp one less than the counter.
    ++table.frame;
    EmulateMouseFromTouches();
    CallTouchInputHook(gTouchInputHooks.pollGameControllers);
}

unsigned GetTouchCount()
{
    unsigned count = 0;
    // The comma expression yields false, so the walk visits every reported touch.
    ForEachReportedTouch([&count](const TouchSlot&) { return ++count, false; });
    return count;
}

// The index counts reported touches, not slots: with slots 0 and 2 reported, index 1 gives slot 2.
// Past the last one the result is false and out is left unchanged.
bool GetTouch(unsigned index, Touch& out)
{
    unsigned seen = 0;
    return ForEachReportedTouch([&](const TouchSlot& slot) {
        if (seen++ != index)
            return false;
        out = static_cast<const Touch&>(slot);
        return true;
    });
}

// Unlike GetTouchCount this leaves out ended and cancelled touches, so a finger lifted in the
// reported frame counts there but not here.
unsigned GetActiveTouchCount()
{
    const TouchTable& table = gTouchTable;
    unsigned count = 0;
    for (unsigned i = 0; i < table.snapshotCount; ++i)
    {
        const TouchSlot& slot = table.snapshot[i];
        if (slot.platformTouch != nullptr && !IsTouchFinished(slot.m_Phase))
            ++count;
    }
    return count;
}

bool GetMultiTouchEnabled()
{
    const TouchDispatcher* dispatcher = TouchDispatcher::Get();
    return dispatcher != nullptr && dispatcher->IsMultipleTouchEnabled();
}

void SetTouchViewMode(const HostView* view, int mode)
{
    // Removing first keeps a view in at most one of the two sets.
    RemoveTouchView(view);
    if (mode == kTouchViewIgnored)
        gTouchTable.ignoredViews.insert(view);
    else if (mode == kTouchViewInMainCoordinates)
        gTouchTable.mainCoordinateViews.insert(view);
}

// Views are known by address alone, so one that goes away should be removed before another can
// appear at its address with the old mode.
void RemoveTouchView(const HostView* view)
{
    gTouchTable.ignoredViews.erase(view);
    gTouchTable.mainCoordinateViews.erase(view);
}

// Scales by the view's bounds and flips y, which runs down in the view and up on the screen. In a
// 320 x 480 view on a 640 x 960 screen, (80, 120) becomes (160, 720). Without a screen manager the
// result is (0, 0).
Vector2f ConvertViewPointToScreen(const HostView& view, HostPoint point)
{
    const ScreenManager* screen = GetScreenManagerPtr();
    const float width = screen != nullptr ? static_cast<float>(screen->GetWidth()) : 0.0f;
    const float height = screen != nullptr ? static_cast<float>(screen->GetHeight()) : 0.0f;
    const float x = static_cast<float>(point.x / view.bounds.width);
    const float y = static_cast<float>(point.y / view.bounds.height);
    return Vector2f{width * x, height * (1.0f - y)};
}

void SetTouchInputHooks(const TouchInputHooks& hooks)
{
    gTouchInputHooks = hooks;
}

const TouchInputHooks& GetTouchInputHooks()
{
    return gTouchInputHooks;
}

// The range up to GetLiveTouchCount can contain free slots, marked by a null platformTouch.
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
