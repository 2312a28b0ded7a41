// The OpenGL ES 2.0 render-surface layer: colour and depth surfaces as GL textures or
// renderbuffers, the requested and bound render-target sets (bound lazily before the next
// draw, clear or read), one cached framebuffer per distinct set, discard and clear
// requests, pixel read-back, and the back-buffer surfaces standing for the host's
// framebuffer. All of it is process-wide: one OpenGL ES context.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <tuple>

#include "Runtime/gfxdevice/RenderSurfaceBase.h"

struct RenderSurfaceGLES20 : RenderSurfaceBase
{
    GLuint renderbuffer = 0;
    // Colour: render-texture format; depth: 0 none, 1 16-bit, 2 24-bit.
    int32_t format = 0;
    // Colour surfaces only: 2 for 2D, 4 for cube maps.
    int32_t dimension = 0;
    // Depth surfaces only: the storage is packed 24-bit depth / 8-bit stencil.
    bool packedDepthStencil = false;
};

struct RenderTargetSetGLES20
{
    RenderSurfaceGLES20* colors[4] = {};
    RenderSurfaceGLES20* depth = nullptr;
    int32_t count = 1;
    int32_t mipLevel = 0;
    int32_t face = -1;

    auto Key() const { return std::tie(colors[0], colors[1], colors[2], colors[3], depth, count, mipLevel, face); }
    bool operator<(const RenderTargetSetGLES20& other) const { return Key() < other.Key(); }
    bool operator==(const RenderTargetSetGLES20& other) const { return Key() == other.Key(); }
};

struct ImageReference;

// Device surfaces.
RenderSurfaceGLES20* CreateColorSurfaceGLES20(TextureID texture, GLuint renderbuffer, int width, int height,
                                              int dimension, uint32_t createFlags, int format, int samples);
RenderSurfaceGLES20* CreateDepthSurfaceGLES20(TextureID texture, GLuint renderbuffer, int width, int height,
                                              uint32_t createFlags, int depthFormat, int samples);
void DestroyRenderSurfaceGLES20(RenderSurfaceGLES20*& surface);

// True when the targets changed.
bool SetRenderTargetsGLES20(int count, RenderSurfaceGLES20* const* colors, RenderSurfaceGLES20* depth, int mipLevel,
                            int face);
void BindPendingRenderTargetsGLES20();
RenderSurfaceGLES20* GetActiveColorSurfaceGLES20(int index);
RenderSurfaceGLES20* GetActiveDepthSurfaceGLES20();
void DiscardContentsGLES20(RenderSurfaceGLES20* surface);
bool RequestedTargetHasColorGLES20();
bool RequestedTargetIsMultisampledGLES20();
int GetCurrentColorFormatGLES20();
int GetSurfaceColorFormatGLES20(const RenderSurfaceGLES20* surface);
void SetViewportGLES20(int x, int y, int width, int height);
void SetScissorGLES20(int x, int y, int width, int height);
void BeginFrameTargetsGLES20(bool clear);
void EndFrameDiscardGLES20();
void ForgetFramebuffersGLES20();
void InitBackBufferInfoGLES20();
// Depth format of the host's framebuffer as read with the back-buffer information: 0 none,
// 1 16-bit, 2 24-bit.
int GetBackBufferDepthFormatGLES20();
bool ReadbackImageGLES20(ImageReference& image, int x, int y, int width, int height, int destX, int destY);
// Narrows a read of width x height pixels landing at (destX, destY) to the part inside the
// image, so no read writes past the image's memory; false, with an error logged, when no
// part lands inside. Both OpenGL ES devices read back through it.
bool ClipReadbackToImageGLES(const ImageReference& image, int& width, int& height, int destX, int destY);
GLuint FindOrCreateFramebufferGLES20(const RenderTargetSetGLES20& set);
// Resolves a multisampled colour renderbuffer into a texture surface (Apple multisample
// resolve only); non-colour surfaces or missing storage are reported and left alone.
void ResolveColorSurfaceGLES20(RenderSurfaceGLES20* source, RenderSurfaceGLES20* destination);
// Copies a rectangle of the current target into the destination's texture level 0.
void GrabIntoRenderTextureGLES20(RenderSurfaceGLES20* destination, int x, int y, int width, int height);

// Device creation: the back-buffer colour and depth surfaces, the requested and bound sets.
void InitBackBufferSurfacesGLES20(RenderSurfaceGLES20*& color, RenderSurfaceGLES20*& depth);
// Device destruction: forgets the sets and the cache (the GL objects go with the context).
void ShutdownRenderSurfacesGLES20();

// Host operations: surfaces over storage the host made, and its framebuffers.
RenderSurfaceGLES20* CreateExternalColorSurfaceGLES20(RenderSurfaceGLES20* existing, GLuint texture,
                                                      GLuint renderbuffer, int width, int height, bool is32Bit,
                                                      int samples, bool backBuffer);
RenderSurfaceGLES20* CreateExternalDepthSurfaceGLES20(RenderSurfaceGLES20* existing, GLuint texture,
                                                      GLuint renderbuffer, int width, int height, bool is24Bit,
                                                      int samples, bool backBuffer);
void FreeExternalSurfaceGLES20(RenderSurfaceGLES20* surface);
void RegisterFramebufferGLES20(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth, GLuint framebuffer);
void SetBackBufferSurfacesGLES20(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth);
void SetBackBufferSurfacesForPresentGLES20(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth);
