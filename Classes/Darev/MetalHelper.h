// The Metal display surface: the display's Metal layer and its drawable per frame, the optional
// intermediate targets (single-sample and multisample), the depth and stencil textures, their
// engine render-surface records, each frame's start, present and commit with a completion report.
// Main thread, except the completion handlers (the command queue's thread).
#pragma once

#include <cstdint>

#include "Classes/Darev/DisplayManager.h"

class CAMetalDrawable;
class CAMetalLayer;
class MTLCommandQueue;
class MTLDevice;
class MTLTexture;

struct DarevDisplaySurfaceMTL : DarevDisplaySurfaceBase
{
    CAMetalLayer* layer = nullptr;             // retained
    MTLDevice* device = nullptr;               // retained
    MTLCommandQueue* commandQueue = nullptr;   // retained
    CAMetalDrawable* drawable = nullptr;       // the frame's, null between frames
    MTLTexture* systemColorTexture = nullptr;  // the drawable's texture during a frame
    MTLTexture* targetColorTexture = nullptr;  // "targetColorRT", null when none
    MTLTexture* targetAAColorTexture = nullptr; // "targetAAColorRT", null when none
    MTLTexture* depthTexture = nullptr;
    MTLTexture* stencilTexture = nullptr;
    uint32_t colorFormat = 0;
    uint32_t depthFormat = 0;
};

// A zero-filled record over a new layer of the host's Metal device, with its own queue.
DarevDisplaySurfaceMTL* CreateDisplaySurfaceMTL();
// Destroys every buffer and record of the surface, then the surface.
void DestroyDisplaySurfaceMTL(DarevDisplaySurfaceMTL* surface);

void CreateMTLSystemBuffers(DarevDisplaySurfaceMTL* surface);
void DestroyMTLSystemBuffers(DarevDisplaySurfaceMTL* surface);
void CreateMTLTargetBuffers(DarevDisplaySurfaceMTL* surface);
void DestroyMTLTargetBuffers(DarevDisplaySurfaceMTL* surface);
void CreateMTLDepthBuffer(DarevDisplaySurfaceMTL* surface);
void DestroyMTLDepthBuffer(DarevDisplaySurfaceMTL* surface);
void CreateMTLEngineSurfaces(DarevDisplaySurfaceMTL* surface);
void DestroyMTLEngineSurfaces(DarevDisplaySurfaceMTL* surface);
void StartMTLFrame(DarevDisplaySurfaceMTL* surface);
void EndMTLFrame(DarevDisplaySurfaceMTL* surface);
void PreparePresentMTL(DarevDisplaySurfaceMTL* surface);
void PresentMTLSurface(DarevDisplaySurfaceMTL* surface);

// The frame counter: incremented at each frame start (prepareFrameRendering), read at commit.
int32_t IncrementMetalFrameCounter();
int32_t GetMetalFrameCounter();
// The frame's command buffer committed with a completion report of the counter's value now.
void CommitMetalFrame();

// The main display's command queue, for the engine's Metal device.
MTLCommandQueue* DarevGetMetalCommandQueue();
