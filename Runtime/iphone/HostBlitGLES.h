// The copy of an intermediate target texture onto a framebuffer by framebuffer blit, stretched
// with linear filtering; it stands in for the blit-copy material's draw until that exists.
#pragma once

// Copies texture (targetWidth x targetHeight) over the whole destination framebuffer
// (systemWidth x systemHeight) on the current context; false when the context has no
// framebuffer blit. The framebuffer bindings survive.
bool BlitTextureToFramebufferGLES(unsigned texture, int targetWidth, int targetHeight, unsigned destinationFramebuffer,
                                  int systemWidth, int systemHeight);
