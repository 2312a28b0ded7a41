// The copy of a target texture onto a framebuffer by framebuffer blit, stretched with linear
// filtering: the recording host's presentation and the bare baseline of the host benchmarks.
#pragma once

// Copies texture (targetWidth x targetHeight) over the whole destination framebuffer
// (systemWidth x systemHeight) on the current context; false when the context has no
// framebuffer blit. The framebuffer bindings survive.
bool BlitTextureToFramebufferGLES(unsigned texture, int targetWidth, int targetHeight, unsigned destinationFramebuffer,
                                  int systemWidth, int systemHeight);
