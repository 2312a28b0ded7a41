// The engine's touch table: 128 slots, a finger's id being its slot. The host hands in batches
// of platform touches (SendTouches); the table merges a finger's events of one frame into one
// phase, sums its movement and time, and UpdateInputFrame ages silent fingers, snapshots the
// table for scripts and advances the touch frame counter, so what scripts read does not change
// during a frame. Views can keep their touches out (mode 0) or have them measured in the main
// view (mode 1). Main thread only; nothing is locked.
#pragma once

#include <cstdint>
#include <span>

#include "Platform/Touch/PlatformTouch.h"
#include "Runtime/imgui/GUIStyle.h"

enum TouchPhase : int32_t
{
    kTouchBegan = 0,
    kTouchMoved = 1,
    kTouchStationary = 2,
    kTouchEnded = 3,
    kTouchCanceled = 4,
};

// The script-side Touch value, copied as one block.
struct Touch
{
    int32_t m_FingerId = 0;
    // Engine screen pixels, origin bottom-left.
    Vector2f m_Position;
    // Points of the reference view, origin top-left, as the platform reported them.
    Vector2f m_RawPosition;
    Vector2f m_PositionDelta;
    float m_TimeDelta = 0.0f;
    int32_t m_TapCount = 0;
    int32_t m_Phase = kTouchCanceled;
};

struct TouchSlot : Touch
{
    // The platform touch the slot follows; null for a free slot.
    const PlatformTouch* platformTouch = nullptr;
    uint32_t frameStamp = 0;
    float timestamp = 0.0f;
    // 0, or an end held back for the next frame.
    int32_t pendingPhase = 0;
};

constexpr int kTouchSlotCount = 128;

enum TouchViewMode : int
{
    kTouchViewIgnored = 0,
    kTouchViewInMainCoordinates = 1,
};

// Frame counter 1, every slot reset; clears the acceleration samples through the input hooks.
void InitInput();
void ResetTouches();
// ResetTouches, then the sensors' clean-up hooks.
void ShutdownInput();

void SendTouches(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches);
// Once per unpaused frame: the touch work, then mouse emulation, then the controller poll.
void UpdateInputFrame();

// The fingers of the frame just closed (the snapshot).
unsigned GetTouchCount();
// False (out untouched) when index is not below GetTouchCount.
bool GetTouch(unsigned index, Touch& out);
// The same fingers, in GetTouch's order, for readers that walk them all (valid until the next
// UpdateInputFrame or ResetTouches).
std::span<const Touch> GetFrameTouches();
// Fingers of the snapshot that are down and have not ended, whatever their frame.
unsigned GetActiveTouchCount();
bool GetMultiTouchEnabled();

void SetTouchViewMode(const HostView* view, int mode);
void RemoveTouchView(const HostView* view);

// View points (origin top-left) to screen pixels (origin bottom-left) over the screen's size.
Vector2f ConvertViewPointToScreen(const HostView& view, HostPoint point);

// For tests and benchmarks: the live table and its count, the frame counter.
const TouchSlot* GetLiveTouchSlots();
unsigned GetLiveTouchCount();
uint32_t GetTouchFrameCounter();
