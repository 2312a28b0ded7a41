// Per-frame counters of one device (draws, primitives, batches, uploads, times) and the
// screen memory estimate. Devices count into a live record and hand readers a copy.
#pragma once

#include <cstdint>

class GfxDeviceStats
{
public:
    GfxDeviceStats() = default;
    virtual ~GfxDeviceStats() = default;
    GfxDeviceStats(const GfxDeviceStats&) = default;
    GfxDeviceStats& operator=(const GfxDeviceStats&) = default;

    // Negative bytes-per-pixel or sample values keep the stored ones.
    virtual void SetScreenParameters(int width, int height, int backBufferBPP, int frontBufferBPP, int depthBPP,
                                     int fsaa);

    // The draw group (renderTargetChanges through batchTime, plus renderThreadTime) and
    // the client group (shadowCasters, extraTime, clearTime, frameTime).
    void ClearCounters();
    void CopyCountersFrom(const GfxDeviceStats& other);

    int32_t renderTargetChanges = 0;
    int32_t vertexBufferUploads = 0;
    int32_t vertexBufferUploadBytes = 0;
    int32_t indexBufferUploads = 0;
    int32_t indexBufferUploadBytes = 0;
    int32_t drawCalls = 0;
    int32_t triangles = 0;
    int32_t trianglesSent = 0;
    int32_t vertices = 0;
    int32_t batches = 0;
    int32_t batchedDrawCalls = 0;
    int32_t batchedTriangles = 0;
    int32_t batchedVertices = 0;
    uint64_t drawTime = 0;
    uint64_t batchTime = 0;
    int32_t shadowCasters = 0;
    uint64_t extraTime = 0;
    uint64_t clearTime = 0;
    int32_t screenWidth = 64;
    int32_t screenHeight = 64;
    int32_t frontBufferBPP = 4;
    int32_t backBufferBPP = 4;
    int32_t depthBPP = 4;
    int32_t fsaa = 0;
    int32_t screenBytes = 64 * 64 * 12;
    uint64_t renderTextureBytes = 0;
    double timerStart = 0.0;
    float frameTime = 0.0f;
    float renderThreadTime = 0.0f;
    bool timing = false;
};

// Ticks of the platform's monotonic clock (nanoseconds) for the statistics' times.
uint64_t GetGfxStatsTicks();
