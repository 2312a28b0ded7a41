// The player's frame: one call of PlayerLoop runs every per-frame step in its fixed order, under
// a recursion guard, timing the main phases. The loop calls every module it runs directly (the
// animator's and the animation's passes, particles, cloth, audio and video textures, the renderer
// sync, skinning among them).
#pragma once

#include <cstdint>

// Sums of monotonic-clock ticks (nanoseconds) of the frame's phases, zeroed right after the
// present; renderTime is added after the present, so it reports the previous frame.
struct PlayerLoopFrameTimings
{
    uint64_t fixedBehaviourTime = 0;
    uint64_t fixedPhysicsTime = 0;
    uint64_t behaviourTime = 0;
    uint64_t delayedCallTime = 0;
    uint64_t skinningTime = 0;
    uint64_t animationTime = 0;
    uint64_t renderTime = 0;
    uint32_t fixedStepCount = 0;
};

PlayerLoopFrameTimings* GetPlayerLoopFrameTimings();

// One frame on the main thread. False only when the frame was skipped because the graphics
// device could not be recovered; a nested call is refused with an error and returns true.
bool PlayerLoop();
// The cameras, the overlay canvases and the GUI repaint of this frame.
void RenderGameFrame();
// The device's present; clears the pending-present flag and zeroes the timings.
void PresentGameFrame();
// Tells the screen manager whether the input manager's mouse position lies on the screen.
void UpdatePointerInsideScreen();
bool IsFramePendingPresent();

// -1 until scripts set one; setting notifies the host, which derives its refresh interval.
int GetTargetFrameRate();
void SetTargetFrameRate(int frameRate);
