// Camera capture over devices the tests add (Linux has none of its own), and the frames' road
// into alternating OpenGL ES textures on a headless context.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Darev/CMVideoSampling.h"
#include "Classes/Darev/CameraCapture.h"
#include "Classes/DarevAppController.h"
#include "Platform/Camera/CaptureDevice.h"
#include "Runtime/handheld/HostInterface.h"
#include "Runtime/handheld/WebCamFrames.h"
#include "Tests/Support/HeadlessGLContext.h"

namespace camera_capture_tests
{
// Drives camera capture with made-up devices and frames, from opening a device to reading pixels
// back. MakeCamera describes a device and MakeFrame builds pixels that encode their own position,
// so a misplaced row or channel shows up in a comparison. The fixture swaps in a frame callback
// that records into gDelivered, and puts the saved callbacks back afterwards. Devices sit in a
// list shared by the whole process, so a test adds its cameras before opening one by index, and
// the teardown empties the list. Frames are pushed by hand through the session's DeliverFrame.
std::shared_ptr<CaptureDevice> MakeCamera(std::vector<int> presets, std::vector<FrameRateRange> ranges,
                                          bool front = false)
{
    auto device = std::make_shared<CaptureDevice>();
    device->localizedName = front ? "Front Camera" : "Back Camera";
    device->frontFacing = front;
    device->presetWidths = std::move(presets);
    device->frameRateRanges = std::move(ranges);
    return device;
}

// A frame whose pixel (x, y) is bytes {x, y, row marker, 0xFF}, rows padded to bytesPerRow.
std::shared_ptr<CaptureFrame> MakeFrame(int width, int height, int bytesPerRow)
{
    auto frame = std::make_shared<CaptureFrame>();
    frame->width = width;
    frame->height = height;
    frame->bytesPerRow = bytesPerRow;
    // The filler 0xEE stays in the bytes after the last pixel of a row, so a reader that mistakes
    // padding for pixels gets a value the checks do not expect. With width 4 and bytesPerRow 24,
    // bytes 16 to 23 of a row keep it. bytesPerRow must be at least width * 4, or rows would
    // overwrite each other.
    frame->bgra.assign(static_cast<size_t>(bytesPerRow) * height, 0xEE);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* pixel = &frame->bgra[y * bytesPerRow + x * 4];
            // Coordinates are cut to a byte, so they identify a pixel only in frames up to 256
            // wide and high.
            pixel[0] = static_cast<uint8_t>(x);
            pixel[1] = static_cast<uint8_t>(y);
            // The marker differs from the plain y in byte 1: row 1 holds 1 there and 0x41 here, so
            // swapped channels are noticed too.
            pixel[2] = static_cast<uint8_t>(0x40 + y);
            pixel[3] = 0xFF;
        }
    return frame;
}

struct DeliveredFrame
{
    uintptr_t texture;
    void* userData;
};
// Kept at namespace scope so that the callback, a lambda without captures, can reach it; SetUp
// clears it because it outlives a single test.
std::vector<DeliveredFrame> gDelivered;

class CameraCaptureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        context = HeadlessGLContext::Create(2, HeadlessGLContext::Target::Surfaceless, 4, 4, error);
        // Without a headless context the skip leaves SetUp at once and the test body does not run.
        if (context == nullptr)
            GTEST_SKIP() << error;
        gDelivered.clear();
        m_SavedCallback = GetWebCamFrameCallback();
        SetWebCamFrameCallback([](uintptr_t texture, void* userData) { gDelivered.push_back({texture, userData}); });
        m_SavedHost = GetDarevHostCallbacks();
    }

    void TearDown() override
    {
        // The next test counts on an empty list: opening index 0 before adding a camera has to
        // give null.
        RemoveAllCaptureDevices();
        SetWebCamFrameCallback(m_SavedCallback);
        SetDarevHostCallbacks(m_SavedHost);
        GetDarevHostState().selectedRenderingAPI = apiNone;
    }

    // The texture's pixels through a framebuffer, bottom row first.
    std::vector<uint8_t> ReadTexture(unsigned texture, int width, int height)
    {
        // OpenGL ES 2 has no call that reads a texture directly, so the texture is attached to a
        // temporary framebuffer and read from there.
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // The context's own framebuffer is bound again before the temporary one is deleted;
        // deleting a bound framebuffer would leave binding 0 in its place.
        glBindFramebuffer(GL_FRAMEBUFFER, context->GetFramebuffer());
        glDeleteFramebuffers(1, &framebuffer);
        return pixels;
    }

    std::unique_ptr<HeadlessGLContext> context;

private:
    WebCamFrameCallback m_SavedCallback = nullptr;
    DarevHostCallbacks m_SavedHost;
};
}

using namespace camera_capture_tests;

TEST_F(CameraCaptureTest, PresetsAndFrameRatesNearestToTheRequest)
{
    struct Case
    {
        std::vector<int> presets;
        int width;
        int expectedPreset;
    };
    // The preset with the smallest distance to the requested width wins: for 700, 640 is 60 away
    // and 1280 is 580 away; for 1000 without a 1280 preset, 640 is 360 away and 1920 is 920 away.
    // A device without presets leaves 0.
    for (const Case& c : {Case{{352, 640, 1280, 1920}, 700, 640}, Case{{352, 640, 1920}, 1000, 640},
                          Case{{352, 640, 1280, 1920}, 5000, 1920}, Case{{}, 640, 0},
                          // The widest requests a script can give are measured without overflow;
                          // far below zero the starting width of -10000 stays nearest: none is picked.
                          Case{{352, 640, 1280, 1920}, std::numeric_limits<int>::max(), 1920},
                          Case{{352, 640, 1280, 1920}, std::numeric_limits<int>::min(), 0}})
    {
        // Emptying the list first makes index 0 the camera of this case and not that of the
        // previous one.
        RemoveAllCaptureDevices();
        AddCaptureDevice(MakeCamera(c.presets, {{1, 30}}));
        std::unique_ptr<CameraCaptureController> controller(DarevInitCameraCapture(0, c.width, 480, 30, nullptr));
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->captureSession()->presetWidth, c.expectedPreset) << c.width;
    }

    struct RateCase
    {
        std::vector<FrameRateRange> ranges;
        double minDuration;
        double maxDuration;
        double outputMinDuration;
    };
    // The request is 60 frames a second throughout. With a range up to 60 the shortest frame lasts
    // 1/60 s; with only {1, 30} it is held to 1/30 s; the longest is 1 s, from the lower bound of
    // 1. Without ranges the device's durations stay 0 and the limit of 1/60 s goes to the
    // session's output instead.
    for (const RateCase& c : {RateCase{{{1, 30}, {1, 60}}, 1.0 / 60, 1.0, 0.0}, RateCase{{{1, 30}}, 1.0 / 30, 1.0, 0.0},
                              RateCase{{}, 0.0, 0.0, 1.0 / 60}})
    {
        RemoveAllCaptureDevices();
        auto camera = MakeCamera({640}, c.ranges);
        AddCaptureDevice(camera);
        std::unique_ptr<CameraCaptureController> controller(DarevInitCameraCapture(0, 640, 480, 60, nullptr));
        ASSERT_NE(controller, nullptr);
        EXPECT_DOUBLE_EQ(camera->activeMinFrameDuration, c.minDuration) << c.ranges.size();
        EXPECT_DOUBLE_EQ(camera->activeMaxFrameDuration, c.maxDuration) << c.ranges.size();
        EXPECT_DOUBLE_EQ(controller->captureSession()->outputMinFrameDuration, c.outputMinDuration);
    }

    // No rate asked (0, the texture's default) and no range: the output keeps the device's rate.
    for (int fps : {0, -5})
    {
        RemoveAllCaptureDevices();
        AddCaptureDevice(MakeCamera({640}, {}));
        std::unique_ptr<CameraCaptureController> controller(DarevInitCameraCapture(0, 640, 480, fps, nullptr));
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->captureSession()->outputMinFrameDuration, 0.0) << fps;
    }
}

TEST_F(CameraCaptureTest, DevicesAreListedAndOpenedByIndex)
{
    EXPECT_EQ(DarevInitCameraCapture(0, 640, 480, 30, nullptr), nullptr);
    AddCaptureDevice(MakeCamera({640}, {{1, 30}}));
    AddCaptureDevice(MakeCamera({640}, {{1, 30}}, true));
    std::vector<std::string> listed;
    // The vector travels through the untyped first argument and is cast back inside, since the
    // lambda captures nothing. The comparison below also fixes the order: devices are listed as
    // they were added.
    DarevEnumVideoCaptureDevices(&listed, [](void* list, const char* name, bool front) {
        static_cast<std::vector<std::string>*>(list)->push_back(std::string(name) + (front ? " front" : ""));
    });
    EXPECT_EQ(listed, (std::vector<std::string>{"Back Camera", "Front Camera front"}));
    // Two devices make 0 and 1 the valid indices, so 2 is the first one past the end; it and a
    // negative index give null.
    EXPECT_EQ(DarevInitCameraCapture(2, 640, 480, 30, nullptr), nullptr);
    EXPECT_EQ(DarevInitCameraCapture(-1, 640, 480, 30, nullptr), nullptr);
    EXPECT_EQ(DarevCameraAuthorizationStatus(1), 1);
    EXPECT_EQ(DarevCameraAuthorizationStatus(3), 2);
}

TEST_F(CameraCaptureTest, RunningCaptureHandsFramesToTheWebCamTextureAndReadsThemBottomUp)
{
    auto camera = MakeCamera({640}, {{1, 30}});
    AddCaptureDevice(camera);
    // Only the address matters: it must come back unchanged as the user data of the delivered
    // frame.
    int owner = 0;
    CameraCaptureController* controller = DarevInitCameraCapture(0, 640, 480, 30, &owner);
    ASSERT_NE(controller, nullptr);

    // Paused or not yet started: the session delivers nothing.
    EXPECT_FALSE(controller->captureSession()->DeliverFrame(MakeFrame(4, 2, 16)));
    DarevStartCameraCapture(controller);
    // Four pixels need 16 bytes, so rows of 24 carry 8 bytes of padding that the read to memory
    // below has to step over.
    ASSERT_TRUE(controller->captureSession()->DeliverFrame(MakeFrame(4, 2, 24)));
    ASSERT_EQ(gDelivered.size(), 1u);
    EXPECT_NE(gDelivered[0].texture, 0u);
    EXPECT_EQ(gDelivered[0].userData, &owner);
    int width = 0;
    int height = 0;
    // The extents are those of the delivered frame, 4 by 2, and not the 640 by 480 asked for at
    // opening.
    DarevCameraCaptureExtents(controller, &width, &height);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);

    // Destination bytes 0-15 are the frame's second row, 16-31 its first, without the padding.
    std::array<uint8_t, 32> memory{};
    // The destination is tightly packed: 4 * 2 pixels of 4 bytes fill the 32 bytes exactly.
    DarevCameraCaptureReadToMemory(controller, memory.data(), 4, 2);
    for (int x = 0; x < 4; ++x)
    {
        EXPECT_EQ(memory[x * 4 + 1], 1) << x;
        EXPECT_EQ(memory[x * 4 + 2], 0x41) << x;
        EXPECT_EQ(memory[16 + x * 4 + 1], 0) << x;
        EXPECT_EQ(memory[16 + x * 4], x) << x;
    }

    DarevPauseCameraCapture(controller);
    EXPECT_FALSE(controller->captureSession()->DeliverFrame(MakeFrame(4, 2, 16)));
    EXPECT_FALSE(DarevCameraCaptureVerticallyMirrored(controller));
    DarevStopCameraCapture(controller);
}

TEST_F(CameraCaptureTest, RotationFollowsTheOrientationAndTheCameraSide)
{
    // Static storage lets the lambda below read the variable without capturing it, and so follow
    // each change the loop makes.
    static int orientation = 0;
    DarevHostCallbacks host;
    host.DarevCurrentOrientation = [] { return orientation; };
    SetDarevHostCallbacks(host);
    AddCaptureDevice(MakeCamera({640}, {{1, 30}}));
    AddCaptureDevice(MakeCamera({640}, {{1, 30}}, true));
    std::unique_ptr<CameraCaptureController> back(DarevInitCameraCapture(0, 640, 480, 30, nullptr));
    std::unique_ptr<CameraCaptureController> front(DarevInitCameraCapture(1, 640, 480, 30, nullptr));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    // One row for each orientation from 1 to 4, the back camera first and the front one second.
    // The two sides differ only in the last two rows, where they are half a turn apart.
    const int expected[4][2] = {{90, 90}, {270, 270}, {0, 180}, {180, 0}};
    // The loop counter is the orientation the host reports. The same two controllers are asked
    // each time, so the angle must follow the current orientation and not the one at opening.
    for (orientation = 1; orientation <= 4; ++orientation)
    {
        EXPECT_EQ(DarevCameraCaptureVideoRotationDeg(back.get()), expected[orientation - 1][0]) << orientation;
        EXPECT_EQ(DarevCameraCaptureVideoRotationDeg(front.get()), expected[orientation - 1][1]) << orientation;
    }
}

TEST_F(CameraCaptureTest, SamplingAlternatesTwoTexturesAndUploadsBGRAAsRGBA)
{
    // Chooses the OpenGL ES 2 road for the uploads; TearDown sets the selection back to apiNone.
    GetDarevHostState().selectedRenderingAPI = apiOpenGLES2;
    auto frame = std::make_shared<CaptureFrame>();
    frame->width = 1;
    frame->height = 1;
    frame->bytesPerRow = 4;
    frame->bgra = {0x10, 0x20, 0x30, 0xFF};
    // The driver's own road (BGRA where it has the extension), then the swizzling one.
    for (bool forceSwizzle : {false, true})
    {
        CMVideoSampling sampling;
        CMVideoSamplingInitialize(&sampling);
        // Cleared after the initialization and before the first sample, so that all three uploads
        // of this round take the swizzling road.
        if (forceSwizzle)
            sampling.uploadBGRA = false;
        int width = 0;
        int height = 0;
        // Three samples are the fewest that show the alternation: the second must differ from the
        // first, and the third must return to the first.
        const uintptr_t first = CMVideoSamplingSampleBuffer(&sampling, frame, &width, &height);
        const uintptr_t second = CMVideoSamplingSampleBuffer(&sampling, frame, &width, &height);
        const uintptr_t third = CMVideoSamplingSampleBuffer(&sampling, frame, &width, &height);
        EXPECT_NE(first, 0u);
        EXPECT_NE(first, second);
        EXPECT_EQ(first, third);
        EXPECT_EQ(sampling.vaderBuffer, frame);
        EXPECT_EQ(CMVideoSamplingLastTexture(&sampling), 0u);

        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(third));
        GLint filter = 0;
        GLint wrap = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
        glBindTexture(GL_TEXTURE_2D, 0);
        // OpenGL's default minifying filter expects mipmaps, and OpenGL ES 2 wants clamped edges
        // for sizes that are not powers of two; a camera texture without these settings could
        // sample as black.
        EXPECT_EQ(filter, GL_LINEAR);
        EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
        // Red and blue change places: the frame's bytes 0x10, 0x20, 0x30 are blue, green, red and
        // read back as 0x30, 0x20, 0x10. Both roads must give the same pixel.
        EXPECT_EQ(ReadTexture(static_cast<unsigned>(third), 1, 1), (std::vector<uint8_t>{0x30, 0x20, 0x10, 0xFF}))
            << "swizzled: " << forceSwizzle;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

        // Uninitializing zeroes the texture name and lets go of the held frame, so the next round
        // starts from a new sampling state.
        CMVideoSamplingUninitialize(&sampling);
        EXPECT_EQ(sampling.glTex[0], 0u);
        EXPECT_EQ(sampling.vaderBuffer, nullptr);
    }
}
