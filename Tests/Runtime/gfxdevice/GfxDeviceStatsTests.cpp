/*
 * Checks the screen memory estimate and the life of the frame counters. The device counts into
 * live stats; GetFrameStats copies the counters into a second set, which later counting and a
 * reset leave unchanged, and RestoreFrameStats brings them back.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Runtime/gfxdevice/GfxDeviceStats.h"
#include "Tests/Support/RecordingGfxDevice.h"

TEST(GfxDeviceStats, ScreenBytesFollowTheParameters)
{
    GfxDeviceStats stats;
    // 64 * 64 pixels at 12 bytes each.
    EXPECT_EQ(stats.screenBytes, 49152);
    stats.SetScreenParameters(1024, 768, 4, 4, 4, 0);
    // 1024 * 768 * (4 + 4 + 4).
    EXPECT_EQ(stats.screenBytes, 9437184);
    stats.SetScreenParameters(1024, 768, 4, 4, 4, 4);
    // With 4 samples, two of the buffers count per sample and one counts once: 4 + 4 * 8 = 36
    // bytes a pixel.
    EXPECT_EQ(stats.screenBytes, 28311552);
    // A parameter of -1 keeps the value set before.
    stats.SetScreenParameters(1024, 768, -1, -1, -1, -1);
    EXPECT_EQ(stats.fsaa, 4);
    EXPECT_EQ(stats.screenBytes, 28311552);

    // Past 2^31 bytes, and for a nonsensical negative size, the estimate stays in range.
    stats.SetScreenParameters(4096, 4096, 4, 4, 4, 16);
    // 4096 * 4096 * (4 + 16 * 8) is 2214592512, more than a signed 32-bit value holds.
    EXPECT_EQ(stats.screenBytes, INT32_MAX);
    stats.SetScreenParameters(-1024, 768, 4, 4, 4, 0);
    EXPECT_EQ(stats.screenBytes, 0);
}

TEST(GfxDeviceStats, ResetGetAndRestoreMoveOnlyTheCounters)
{
    RecordingGfxDevice device;
    GfxDeviceStats& live = device.GetLiveFrameStats();
    live.drawCalls = 3;
    live.renderThreadTime = 1.5f;
    live.clearTime = 9;
    live.renderTextureBytes = 4096;
    live.SetScreenParameters(100, 100, 4, 4, 4, 0);

    const GfxDeviceStats& reported = device.GetFrameStats();
    EXPECT_EQ(reported.drawCalls, 3);
    EXPECT_EQ(reported.clearTime, 9u);
    EXPECT_EQ(device.GetFrameStats().drawCalls, 3);
    // Screen fields and render-texture memory are not copied.
    EXPECT_EQ(reported.screenWidth, 64);
    EXPECT_EQ(reported.renderTextureBytes, 0u);

    live.drawCalls = 7;
    EXPECT_EQ(reported.drawCalls, 3);

    device.ResetFrameStats();
    EXPECT_EQ(live.drawCalls, 0);
    EXPECT_EQ(live.renderThreadTime, 0.0f);
    EXPECT_EQ(live.clearTime, 0u);
    EXPECT_EQ(live.renderTextureBytes, 4096u);
    EXPECT_EQ(live.screenWidth, 100);

    // Gives 3, the count at the last GetFrameStats; the 7 set afterwards was never copied.
    EXPECT_EQ(device.RestoreFrameStats().drawCalls, 3);
    EXPECT_EQ(&device.RestoreFrameStats(), &live);

    device.BeginFrameStats();
    EXPECT_TRUE(live.timing);
    device.EndFrameStats();
    EXPECT_FALSE(live.timing);
    EXPECT_GE(live.frameTime, 0.0f);

    device.AddBatchingStats(10, 20, 2);
    EXPECT_EQ(live.batches, 1);
    EXPECT_EQ(live.batchedTriangles, 10);
    EXPECT_EQ(live.batchedVertices, 20);
    EXPECT_EQ(live.batchedDrawCalls, 2);
}
