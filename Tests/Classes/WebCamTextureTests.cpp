// The engine's web-camera texture over the host's camera capture, on the OpenGL ES 2.0 device:
// cameras the tests add to the capture stand-in (Linux has none of its own) are listed, opened
// and send frames that the texture draws; the video textures' sizes on devices with and without
// non-power-of-two textures. The engine runs for the whole program (HostEngineEnvironment).
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Darev/CameraCapture.h"
#include "Platform/Camera/CaptureDevice.h"
#include "Platform/Host/HostCallbacks.h"
#include "Runtime/audio/WebCamTexture.h"
#include "Runtime/core/modules/IAudio.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace web_cam_texture_tests
{
// Small, because only the centre pixel is read back.
constexpr int kBackBufferSize = 16;
const char* const kNoWebcams = "No available webcams are found. Either there is no webcam connected, or they are all "
                               "in use by other applications (like Skype).";

// The name need not be unique. The camera stays listed until TearDown removes all devices; the
// returned pointer lets the test send frames from it.
std::shared_ptr<CaptureDevice> AddCamera(const std::string& name)
{
    auto device = std::make_shared<CaptureDevice>();
    device->localizedName = name;
    device->presetWidths = {352, 640};
    device->frameRateRanges = {{1, 30}};
    AddCaptureDevice(device);
    return device;
}

// A frame of one BGRA colour.
std::shared_ptr<CaptureFrame> SolidFrame(int width, int height, std::array<uint8_t, 4> bgra)
{
    auto frame = std::make_shared<CaptureFrame>();
    frame->width = width;
    frame->height = height;
    // Rows are packed without padding: a frame 4 pixels wide has 16 bytes per row and, at 4 rows,
    // 64 bytes in all.
    frame->bytesPerRow = width * 4;
    for (int i = 0; i < width * height; ++i)
        frame->bgra.insert(frame->bgra.end(), bgra.begin(), bgra.end());
    return frame;
}

class WebCamTextureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // Where no OpenGL ES device can be made, the test is skipped with the reason instead of
        // failing.
        if (!m_GLES.Create(kBackBufferSize, kBackBufferSize, error))
            GTEST_SKIP() << error;
        m_SavedHost = GetDarevHostCallbacks();
        // The camera callbacks go into a copy, so the others stay in place and the saved set
        // remains unchanged for TearDown.
        DarevHostCallbacks host = m_SavedHost;
        InstallCameraCaptureCallbacks(host);
        SetDarevHostCallbacks(host);
    }

    void TearDown() override
    {
        // Textures go first, while the devices, the camera callbacks and the GL context they may
        // use are still there. The context belongs to m_GLES, which outlives TearDown.
        for (WebCamTexture* texture : m_Textures)
            DestroySingleObject(texture);
        if (m_Program != 0)
            glDeleteProgram(m_Program);
        RemoveAllCaptureDevices();
        SetDarevHostCallbacks(m_SavedHost);
    }

    // The reference stays valid when more textures are made: the vector may move its pointers, not
    // the objects. TearDown destroys them, so tests must not.
    WebCamTexture& MakeTexture()
    {
        m_Textures.push_back(CreateObjectOfType<WebCamTexture>());
        return *m_Textures.back();
    }

    // The texture bound through the device on unit 0, drawn over the whole back buffer; the
    // centre pixel read back.
    std::array<uint8_t, 4> DrawnColor(const WebCamTexture& texture)
    {
        if (m_Program == 0)
            m_Program = MakeProgram();
        glBindFramebuffer(GL_FRAMEBUFFER, m_GLES.Context()->GetFramebuffer());
        glViewport(0, 0, kBackBufferSize, kBackBufferSize);
        // Blue is the colour left when nothing is drawn. The test expects red, so neither a
        // missing draw nor swapped red and blue channels can pass.
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Bound by the engine's texture id through the device rather than by a GL name, so the
        // mapping from id to texture is tested too.
        m_GLES.Device()->SetTexture(kShaderFragment, 0, 0, texture.GetTextureID(), 2, 0.0f);
        glUseProgram(m_Program);
        glUniform1i(glGetUniformLocation(m_Program, "frame"), 0);
        const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        // With a buffer bound, the pointer given to glVertexAttribPointer would be taken as an
        // offset into it, not as the address of the corners.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        const GLint position = glGetAttribLocation(m_Program, "position");
        glEnableVertexAttribArray(position);
        glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, 0, corners);
        // Four corners as a strip make two triangles over the whole clip space. The corners are
        // read from client memory here, so the array must live until this call.
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(position);
        glUseProgram(0);
        std::array<uint8_t, 4> pixel{};
        glReadPixels(kBackBufferSize / 2, kBackBufferSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        // GL keeps an error until it is asked for, so this also catches one raised earlier in the
        // test.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return pixel;
    }

    GLES20TestDevice m_GLES;

private:
    static GLuint Compile(GLenum kind, const char* source)
    {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }

    static GLuint MakeProgram()
    {
        // Maps clip space to texture space: the corner (-1, 1) gets the coordinates (0, 1).
        const GLuint vertex = Compile(GL_VERTEX_SHADER, "attribute vec2 position; varying vec2 uv;\n"
                                                        "void main() { uv = position * 0.5 + 0.5;"
                                                        " gl_Position = vec4(position, 0.0, 1.0); }\n");
        const GLuint fragment = Compile(GL_FRAGMENT_SHADER, "precision mediump float; uniform sampler2D frame;"
                                                            " varying vec2 uv;\n"
                                                            "void main() { gl_FragColor = texture2D(frame, uv); }\n");
        const GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        // A shader attached to a program is only marked for deletion and goes away with the
        // program.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        // Compile does not check its result; a shader that failed to compile shows up here as a
        // failed link.
        EXPECT_EQ(linked, GL_TRUE);
        return program;
    }

    DarevHostCallbacks m_SavedHost;
    std::vector<WebCamTexture*> m_Textures;
    // Zero until the first DrawnColor, which makes the program once for the test.
    GLuint m_Program = 0;
};
}  // namespace web_cam_texture_tests

using namespace web_cam_texture_tests;

TEST_F(WebCamTextureTest, CamerasOfOneNameAreToldApartAndTheSecondOpensByItsListedName)
{
    auto first = AddCamera("Cam");
    auto second = AddCamera("Cam");
    AddCamera("Cam 1");
    std::vector<std::string> names;
    for (const WebCamDeviceEntry& entry : WebCamTexture::GetDevices())
        names.push_back(entry.name);
    // The first Cam keeps its name and the second is listed as Cam 1. The third is really called
    // Cam 1, finds that taken and becomes Cam 1 1.
    EXPECT_EQ(names, (std::vector<std::string>{"Cam", "Cam 1", "Cam 1 1"}));

    WebCamTexture& texture = MakeTexture();
    texture.SetDevice("Cam 1");
    texture.Play();
    ASSERT_TRUE(texture.HasCapture());
    // The result counts the captures that took the frame. 0 from the first camera and 1 from the
    // second show that the listed name, not the device's own, chose the camera.
    EXPECT_EQ(DeliverDeviceFrame(*first, SolidFrame(2, 2, {0, 0, 0, 255})), 0);
    EXPECT_EQ(DeliverDeviceFrame(*second, SolidFrame(2, 2, {0, 0, 0, 255})), 1);

    // Paused, the capture delivers nothing; playing again resumes it.
    texture.Pause();
    EXPECT_FALSE(texture.IsPlaying());
    EXPECT_EQ(DeliverDeviceFrame(*second, SolidFrame(2, 2, {0, 0, 0, 255})), 0);
    texture.Play();
    EXPECT_EQ(DeliverDeviceFrame(*second, SolidFrame(2, 2, {0, 0, 0, 255})), 1);

    // Capturing starts only here, so the message found below comes from the missing camera.
    ConsoleCapture console;
    WebCamTexture& missing = MakeTexture();
    missing.SetDevice("Cam 2");
    missing.Play();
    EXPECT_NE(console.Text().find("Cannot find webcam device Cam 2."), std::string::npos) << console.Text();
    EXPECT_FALSE(missing.HasCapture());
}

TEST_F(WebCamTextureTest, WithoutCamerasPlayingLogsTheNoWebcamMessageAndStillPlays)
{
    // Linux lists no capture devices of its own: this is the program's path.
    ConsoleCapture console;
    WebCamTexture& texture = MakeTexture();
    texture.Play();
    EXPECT_NE(console.Text().find(kNoWebcams), std::string::npos) << console.Text();
    // Playing is the texture's own state and does not depend on a capture having been opened.
    EXPECT_TRUE(texture.IsPlaying());
    EXPECT_FALSE(texture.HasCapture());
    // The player's frame step reaches it and finds nothing to do.
    GetIAudio()->UpdateVideoTextures();
    EXPECT_FALSE(texture.IsUpdatedThisFrame());
}

TEST_F(WebCamTextureTest, ARedFrameFromTheCameraDrawsRedAndReadsBackAsItsPixels)
{
    auto camera = AddCamera("Cam");
    WebCamTexture& texture = MakeTexture();
    texture.Play();
    ASSERT_TRUE(texture.HasCapture());
    // Fatal, because the checks below need the frame to have reached the capture.
    ASSERT_EQ(DeliverDeviceFrame(*camera, SolidFrame(4, 4, {0, 0, 255, 255})), 1);
    // The frame step takes the delivered frame into the texture; size, flag and drawing are
    // checked after it.
    GetIAudio()->UpdateVideoTextures();
    EXPECT_TRUE(texture.IsUpdatedThisFrame());
    EXPECT_EQ(texture.GetDataWidth(), 4);
    EXPECT_EQ(texture.GetDataHeight(), 4);
    // The frame's bytes 0, 0, 255, 255 are blue, green, red, alpha; read back as RGBA the same red
    // is 255, 0, 0, 255.
    EXPECT_EQ(DrawnColor(texture), (std::array<uint8_t, 4>{255, 0, 0, 255}));

    // The next frame step without a new frame clears the flag.
    GetIAudio()->UpdateVideoTextures();
    EXPECT_FALSE(texture.IsUpdatedThisFrame());

    // Read back as BGRA texels; a second read without a new frame hands out the same copy.
    uint32_t* pixels = texture.GetFrameBuffer();
    ASSERT_NE(pixels, nullptr);
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels);
    EXPECT_EQ((std::array<uint8_t, 4>{bytes[0], bytes[1], bytes[2], bytes[3]}), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    // Marks the copy. Reading the camera's texture again would overwrite the zero with red, so
    // finding it intact shows that the buffer was reused.
    pixels[0] = 0;
    EXPECT_EQ(texture.GetFrameBuffer(), pixels);
    EXPECT_EQ(pixels[0], 0u) << "read again without a new frame";
    ASSERT_EQ(DeliverDeviceFrame(*camera, SolidFrame(4, 4, {0, 255, 0, 255})), 1);
    // No frame step runs in between: the read itself notices the new frame and refills the buffer,
    // replacing the zero.
    EXPECT_NE(texture.GetFrameBuffer()[0], 0u);

    // Stopped, the capture and its frame textures are gone and the id names none of them.
    const TextureID id = texture.GetTextureID();
    // The id must name a texture before the stop, or the zero found after it would prove nothing.
    EXPECT_NE(TextureIdMap::Query(id), 0u);
    GetIAudio()->StopVideoTextures();
    EXPECT_FALSE(texture.IsPlaying());
    EXPECT_FALSE(texture.HasCapture());
    EXPECT_EQ(TextureIdMap::Query(id), 0u);
    // The camera is still listed but no capture takes its frames any more.
    EXPECT_EQ(DeliverDeviceFrame(*camera, SolidFrame(4, 4, {0, 0, 255, 255})), 0);
}

TEST_F(WebCamTextureTest, FrameSizesArePowersOfTwoWithABorderUnlessTheDeviceTakesAnySize)
{
    const struct
    {
        int npot;
        int textureWidth, textureHeight, paddedWidth, paddedHeight;
        float uvX, uvY;
    } cases[] = {{0, 1024, 512, 641, 481, 0.625f, 0.9375f}, {2, 640, 480, 640, 480, 1.0f, 1.0f}};
    const int savedNpot = GetDeviceCapabilities().npot;
    for (const auto& c : cases)
    {
        // The capabilities are shared by the whole program and must be set before the allocation,
        // which picks its sizes by them.
        GetDeviceCapabilities().npot = c.npot;
        WebCamTexture& texture = MakeTexture();
        texture.AllocateFrameBuffer(640, 480);
        EXPECT_EQ(texture.GetTextureWidth(), c.textureWidth) << c.npot;
        EXPECT_EQ(texture.GetTextureHeight(), c.textureHeight) << c.npot;
        EXPECT_EQ(texture.GetPaddedWidth(), c.paddedWidth) << c.npot;
        EXPECT_EQ(texture.GetPaddedHeight(), c.paddedHeight) << c.npot;
        EXPECT_FLOAT_EQ(texture.GetUVScaleX(), c.uvX) << c.npot;
        EXPECT_FLOAT_EQ(texture.GetUVScaleY(), c.uvY) << c.npot;
        // Four bytes per texel of the full texture, not of the picture: 1024 * 512 * 4 = 2097152
        // in the first case and 640 * 480 * 4 = 1228800 in the second.
        EXPECT_EQ(texture.GetRuntimeMemorySize(), int64_t{c.textureWidth} * c.textureHeight * 4);
        ASSERT_NE(texture.GetFrameBuffer(), nullptr);
        EXPECT_EQ(texture.GetFrameBuffer()[0], 255u) << "opaque black";
        // Allocating alone marks the texture as updated and gives its id a GL texture; no camera
        // has been opened and Play was not called.
        EXPECT_TRUE(texture.IsUpdatedThisFrame());
        EXPECT_NE(TextureIdMap::Query(texture.GetTextureID()), 0u);
    }
    GetDeviceCapabilities().npot = savedNpot;
}
