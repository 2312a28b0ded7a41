// Capability detection of the OpenGL ES 3.0 device: the OpenGL ES 3.0 entry-point table,
// renderer information, the core features OpenGL ES 3.0 guarantees, the extension-gated
// texture and render-texture formats and the per-GPU flags. Runs with the device's
// context current.
#pragma once

struct DeviceCapabilities;

void InitGfxCapsGLES3Prelude(DeviceCapabilities& caps);
void InitGfxCapsGLES30(DeviceCapabilities& caps);
