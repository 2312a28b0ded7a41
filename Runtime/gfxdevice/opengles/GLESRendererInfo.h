// The renderer information step both OpenGL ES capability detections share: driver
// strings, GPU kind, common limits and the debug capabilities, read from the current
// context into the capabilities record.
#pragma once

#include <string>

struct DeviceCapabilities;

void InitGLESRendererInfo(DeviceCapabilities& caps);

// Replaces the driver's glGetString behind the renderer information (tests play other GPUs
// through it); null restores the driver's.
using GLStringFunction = const unsigned char* (*)(unsigned name);
void SetGLStringFunction(GLStringFunction lookup);

// The driver library named after "OpenGL ES <version>" in a GL_VERSION string; "n/a" when
// the string does not follow that pattern.
std::string ParseGLESDriverLibrary(const char* version);

// A quarter of the physical memory rounded up to a power of two, in megabytes.
int EstimateGLESVideoMemoryMB(int physicalMemoryMB);
