/*
 * Keeps the frame counters of a device and estimates its screen memory. SetScreenParameters stores
 * the sizes first and then works out the bytes from the stored fields. Clearing goes through the
 * same member-by-member copy that hands counters from one record to another, so both touch the
 * same set of fields.
 */
#include "Runtime/gfxdevice/GfxDeviceStats.h"

#include <algorithm>
#include <climits>
#include <ctime>

void GfxDeviceStats::SetScreenParameters(int width, int height, int backBufferBytes, int frontBufferBytes,
                                         int depthBytes, int samples)
{
    screenWidth = width;
    screenHeight = height;
    if (backBufferBytes >= 0)
        backBufferBPP = backBufferBytes;
    if (frontBufferBytes >= 0)
        frontBufferBPP = frontBufferBytes;
    if (depthBytes >= 0)
        depthBPP = depthBytes;
    if (samples >= 0)
        fsaa = samples;
    // Worked in 64 bits: a large multisampled screen passes 2^31 bytes, and the estimate of
    // memory in use is held between 0 and the largest the field holds.
    const int64_t bytesPerPixel =
        frontBufferBPP + static_cast<int64_t>(std::max(fsaa, 1)) * (static_cast<int64_t>(backBufferBPP) + depthBPP);
    // 1920 x 1080 with 4 samples and 4 bytes for each buffer takes 4 + 4 * (4 + 4) = 36 bytes a
    // pixel, so 74649600 bytes.
    const int64_t bytes = static_cast<int64_t>(screenWidth) * screenHeight * bytesPerPixel;
    screenBytes = static_cast<int32_t>(std::clamp<int64_t>(bytes, 0, INT32_MAX));
}

void GfxDeviceStats::ClearCounters()
{
    GfxDeviceStats cleared;
    // The screen fields, renderTextureBytes, timerStart and timing are not in the copy, so they
    // outlive a clear. A new counter must be added to CopyCountersFrom or it is not reset.
    CopyCountersFrom(cleared);
}

void GfxDeviceStats::CopyCountersFrom(const GfxDeviceStats& other)
{
    renderTargetChanges = other.renderTargetChanges;
    vertexBufferUploads = other.vertexBufferUploads;
    vertexBufferUploadBytes = other.vertexBufferUploadBytes;
    indexBufferUploads = other.indexBufferUploads;
    indexBufferUploadBytes = other.indexBufferUploadBytes;
    drawCalls = other.drawCalls;
    triangles = other.triangles;
    trianglesSent = other.trianglesSent;
    vertices = other.vertices;
    batches = other.batches;
    batchedDrawCalls = other.batchedDrawCalls;
    batchedTriangles = other.batchedTriangles;
    batchedVertices = other.batchedVertices;
    drawTime = other.drawTime;
    batchTime = other.batchTime;
    renderThreadTime = other.renderThreadTime;
    shadowCasters = other.shadowCasters;
    extraTime = other.extraTime;
    clearTime = other.clearTime;
    frameTime = other.frameTime;
}

uint64_t GetGfxStatsTicks()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}
