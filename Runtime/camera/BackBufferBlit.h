// Presenting a rendering made at a lower resolution than the screen: the host's target texture
// drawn over the whole back buffer through the screen manager's lower-resolution blit texture
// and the built-in copy material. Uses the render manager's window, the screen manager, the
// device's texture map and Blit.
#pragma once

class LowerResBlitTexture;

// nativeTexture is the target's device texture name, targetWidth x targetHeight its size; the
// back buffer is systemWidth x systemHeight. The render manager's window comes back as it was.
void BlitTextureToBackBuffer(unsigned nativeTexture, int targetWidth, int targetHeight, int systemWidth,
                             int systemHeight);

// The same draw for a device that names its textures otherwise: `bind` maps the blit texture
// (sized to the target) to the target's texture before it is drawn.
void BlitLowerResTextureToBackBuffer(int targetWidth, int targetHeight, int systemWidth, int systemHeight,
                                     void (*bind)(LowerResBlitTexture& texture, void* target), void* target);
