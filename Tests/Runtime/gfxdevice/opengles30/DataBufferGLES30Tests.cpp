/*
 * Drives the pool of GLES 3.0 data buffers through acquire, use, release and reuse, watching its
 * pending and free counts and the GL calls it makes. A released buffer waits as pending while its
 * last draw is recent and becomes free once AdvanceFrame has moved on far enough; free buffers are
 * handed out again by kind and size or collected. The pool is reached through a global accessor,
 * so tests depend on its frame counter and its contents and prepare both before checking.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <string>

#include "Runtime/gfxdevice/opengles30/DataBufferGLES30.h"
#include "Tests/Runtime/gfxdevice/opengles/GLCallLog.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES30TestDevice.h"

namespace data_buffer_gles30_tests
{
// The pool on a real context; the test device empties it when it goes.
class DataBufferGLES30Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_GLES.Create(8, 8, error)) << error;
        // A buffer never drawn counts as drawn at frame 0: past frame 1 it is idle.
        while (Pool().GetFrame() < 2)
            Pool().AdvanceFrame();
    }

    // Tests bring the frame counter to the value they need with loops and never assume where it
    // starts, because the pool is not a member of the fixture.
    BufferManagerGLES30& Pool() { return GetBufferManagerGLES30(); }

    GLES30TestDevice m_GLES;
};

TEST_F(DataBufferGLES30Test, ABufferReleasedInItsDrawFrameIsFreeTwoFramesLater)
{
    DataBufferGLES30* buffer = Pool().AcquireBuffer(256, kDataBufferVertexDynamic);
    // The use is stamped with the current frame N. The buffer is pending at N and N + 1 and free
    // at N + 2, as the three checks show.
    buffer->RecordUse();
    buffer->Release();
    EXPECT_EQ(Pool().GetPendingCount(), 1u);
    Pool().AdvanceFrame();
    EXPECT_EQ(Pool().GetPendingCount(), 1u);
    Pool().AdvanceFrame();
    EXPECT_EQ(Pool().GetPendingCount(), 0u);
    EXPECT_EQ(Pool().GetFreeCount(kDataBufferVertexDynamic), 1u);
    // A request for 200 bytes may take the 256-byte buffer, since 256 is below twice 200.
    EXPECT_EQ(Pool().AcquireBuffer(200, kDataBufferVertexDynamic), buffer);
    buffer->Release();
}

TEST_F(DataBufferGLES30Test, RequestsTakeTheSmallestPooledBufferBelowTwiceTheirSize)
{
    struct Case
    {
        int pooled;
        bool serves;
    };
    // For a request of 1000 bytes the accepted sizes run from 1000 to 1999: one byte less is too
    // small, and 2000 would waste as much as it uses.
    for (const Case& test : {Case{1999, true}, Case{2000, false}, Case{999, false}, Case{1000, true}})
    {
        DataBufferGLES30* pooled = Pool().AcquireBuffer(test.pooled, kDataBufferIndexStatic);
        // This buffer was never drawn, so it is free at once and the next acquire can find it
        // without advancing a frame.
        pooled->Release();
        DataBufferGLES30* served = Pool().AcquireBuffer(1000, kDataBufferIndexStatic);
        EXPECT_EQ(served == pooled, test.serves) << test.pooled;
        // A pooled buffer keeps its own size.
        if (test.serves)
        {
            EXPECT_EQ(served->GetSize(), test.pooled);
        }
        served->Release();
        // Emptying the pool leaves the next case's buffer as the only candidate, so the result
        // depends on that size alone.
        Pool().ForgetAll();
    }
}

TEST_F(DataBufferGLES30Test, CollectionWeighsAgeAndSize)
{
    // Reach a frame one past a multiple of ten, at least 61, so the tenth-frame collection
    // comes nine frames after the draw.
    while (Pool().GetFrame() < 61 || Pool().GetFrame() % 10 != 1)
        Pool().AdvanceFrame();
    // Its last draw counts as frame 0, so it is at least 70 frames old at the collection and goes
    // despite its 100 bytes. The other two are both nine frames old: 600000 bytes go and 6000
    // stay, so size decides between them. Three different kinds let the free counts tell the
    // buffers apart.
    DataBufferGLES30* neverDrawn = Pool().AcquireBuffer(100, kDataBufferVertexStatic);
    DataBufferGLES30* large = Pool().AcquireBuffer(600000, kDataBufferVertexDynamic);
    DataBufferGLES30* medium = Pool().AcquireBuffer(6000, kDataBufferIndexStatic);
    for (DataBufferGLES30* drawn : {large, medium})
        drawn->RecordUse();
    for (DataBufferGLES30* buffer : {neverDrawn, large, medium})
        buffer->Release();
    GLCallLog log;
    // Nine steps lead from a frame ending in 1 to the next multiple of ten, for example from 61 to
    // 70.
    for (int frame = 0; frame < 9; ++frame)
        Pool().AdvanceFrame();
    EXPECT_EQ(Pool().GetFrame() % 10, 0u);
    EXPECT_EQ(Pool().GetFreeCount(kDataBufferVertexStatic), 0u);
    EXPECT_EQ(Pool().GetFreeCount(kDataBufferVertexDynamic), 0u);
    EXPECT_EQ(Pool().GetFreeCount(kDataBufferIndexStatic), 1u);
    EXPECT_EQ(log.Count("glDeleteBuffers"), 2);
}

TEST_F(DataBufferGLES30Test, UploadsIntoUnallocatedStorageAllocateOnce)
{
    const uint8_t bytes[64] = {};
    struct Case
    {
        int offset, size;
        int bufferDataCalls;
        bool withData;
    };
    // The upload of 0 to 64 fills the buffer, so one call both allocates and writes. The upload of
    // 16 to 48 has to allocate all 64 bytes without data first and then write its part by another
    // call.
    for (const Case& test : {Case{0, 64, 1, true}, Case{16, 32, 1, false}})
    {
        DataBufferGLES30* buffer = Pool().AcquireBuffer(64, kDataBufferVertexStatic);
        GLCallLog log;
        buffer->Upload(test.offset, test.size, bytes);
        // Asserted because the next check reads the first logged call. A null data pointer is
        // logged as 0 between commas, which is what that check searches for.
        ASSERT_EQ(log.Count("glBufferData"), test.bufferDataCalls);
        // The first call carries the data only when it fills the whole buffer.
        EXPECT_EQ(log.Calls()[0].find(", 0, ") == std::string::npos, test.withData) << log.Calls()[0];
        EXPECT_TRUE(buffer->IsAllocated());
        buffer->Release();
        Pool().ForgetAll();
    }
}

TEST_F(DataBufferGLES30Test, ForgottenBuffersAreDroppedWithoutGLDeletes)
{
    DataBufferGLES30* buffer = Pool().AcquireBuffer(64, kDataBufferUniformDynamic);
    // The name is saved because the buffer object must not be used after ForgetAll. The context
    // here is still alive, so the GL buffer still exists and the test deletes it by name at the
    // end.
    const GLuint name = buffer->GetName();
    buffer->Release();
    GLCallLog log;
    Pool().ForgetAll();
    EXPECT_EQ(log.Count("glDeleteBuffers"), 0);
    DataBufferGLES30* fresh = Pool().AcquireBuffer(64, kDataBufferUniformDynamic);
    EXPECT_NE(fresh, nullptr);
    fresh->Release();
    glDeleteBuffers(1, &name);
}

TEST_F(DataBufferGLES30Test, AnUnknownKindIsReportedAndStillMadeAsACopyBuffer)
{
    // One number selects both the binding and the usage, so an unknown kind gives two messages,
    // and the caller still receives a buffer that works.
    for (int kind : {7, -1})
    {
        ConsoleCapture console;
        DataBufferGLES30* buffer = Pool().AcquireBuffer(16, kind);
        EXPECT_NE(console.Text().find("ERROR: Invalid DataBufferGLES30 binding: " + std::to_string(kind)),
                  std::string::npos);
        EXPECT_NE(console.Text().find("ERROR: Invalid DataBufferGLES30 usage: " + std::to_string(kind)),
                  std::string::npos);
        EXPECT_EQ(buffer->GetTarget(), static_cast<GLenum>(GL_COPY_WRITE_BUFFER));
        EXPECT_NE(buffer->GetName(), 0u);
        buffer->Release();
    }
}

TEST_F(DataBufferGLES30Test, ASecondReleaseIsRefusedSoThePoolHandsTheBufferOutOnce)
{
    // Each case has a size of its own, so no buffer pooled by the other serves it.
    for (bool drawn : {false, true})
    {
        const int size = drawn ? 3000 : 300;
        DataBufferGLES30* buffer = Pool().AcquireBuffer(size, kDataBufferVertexStatic);
        if (drawn)
            buffer->RecordUse();
        // A drawn buffer goes to the pending list and an undrawn one to the free list. The sum
        // covers both, so the same check works for each case.
        const size_t pooledBefore = Pool().GetPendingCount() + Pool().GetFreeCount(kDataBufferVertexStatic);
        buffer->Release();
        ConsoleCapture console;
        buffer->Release();
        EXPECT_NE(console.Text().find("released twice"), std::string::npos) << drawn;
        EXPECT_EQ(Pool().GetPendingCount() + Pool().GetFreeCount(kDataBufferVertexStatic), pooledBefore + 1) << drawn;
        for (int frame = 0; frame < 2; ++frame)
            Pool().AdvanceFrame();
        // Both buffers are taken before either is returned. If the second release had put the
        // buffer in the pool twice, both requests would get the same pointer.
        DataBufferGLES30* first = Pool().AcquireBuffer(size, kDataBufferVertexStatic);
        DataBufferGLES30* second = Pool().AcquireBuffer(size, kDataBufferVertexStatic);
        EXPECT_EQ(first, buffer) << drawn;
        EXPECT_NE(second, buffer) << drawn;
        // Handed out again, it may be released again.
        console.Clear();
        first->Release();
        second->Release();
        EXPECT_EQ(console.Text().find("released twice"), std::string::npos) << drawn;
    }
}
} // namespace data_buffer_gles30_tests
