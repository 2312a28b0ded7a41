// The devices a sweep uploads to, each made in turn as its tests make it: the recording device,
// OpenGL ES 2.0 and 3.0 on a headless context (real drivers, through Mesa), the threaded device
// (a client driving OpenGL ES 2.0 on its render thread) and the Metal device over the stand-in.
// Each is current while the body runs and goes after it, with every record it touched.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

inline constexpr uint32_t kSweepDeviceCount = 5;

struct SweepDevice
{
    const char* name;
    uint32_t slot;   // this device's index, of `count`
    uint32_t count;
    // Whether the device can be told it has no mipmaps for sides that are no power of two
    // (the OpenGL ES 2.0 forms): the sweep then gives half its cases that device.
    bool nonPowerOfTwoSplit;
};

// Runs the body once per device; a device that cannot be made (no OpenGL ES context) is named
// in `skipped` with the reason and its body is not run.
void ForEachSweepDevice(const std::function<void(const SweepDevice&)>& body, std::string& skipped);
