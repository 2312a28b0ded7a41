// The video textures as the player sees them: the web-camera texture's class, the engine-wide
// list, and the player's frame, level-load and quit steps reaching every texture through the
// audio module. No camera here (the engine's tests install no host capture), so playing logs
// the no-webcam message and plays without a capture.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "Runtime/audio/WebCamTexture.h"
#include "Runtime/core/modules/IAudio.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
// Compares addresses without dereferencing the pointer, so it can also be asked about a texture
// that has already been destroyed.
bool Listed(const BaseVideoTexture* texture)
{
    const auto& textures = BaseVideoTexture::GetVideoTextures();
    return std::find(textures.begin(), textures.end(), texture) != textures.end();
}
}  // namespace

TEST(VideoTexture, TheWebCamTextureIsATextureClassOfItsOwnThatJoinsTheListWhileItLives)
{
    const ClassRecord* record = GetRegisteredClass(WebCamTexture::kClassID);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::string(record->name), "WebCamTexture");
    ASSERT_NE(record->base, nullptr);
    EXPECT_EQ(record->base->classID, 27);
    EXPECT_FALSE(record->isAbstract);

    WebCamTexture* texture = CreateObjectOfType<WebCamTexture>();
    EXPECT_TRUE(Listed(texture));
    // These are the values of a texture that has never played, before any frame has set a size.
    EXPECT_EQ(texture->GetDataWidth(), 16);
    EXPECT_EQ(texture->GetFrameFormat(), 14);
    EXPECT_EQ(texture->GetRotationDegrees(), 0);
    DestroySingleObject(texture);
    EXPECT_FALSE(Listed(texture));
}

TEST(VideoTexture, ThePlayersStepsPauseUpdateAndStopEveryVideoTexture)
{
    ASSERT_NE(GetIAudio(), nullptr);

    // The capture starts before the first Play, because that is where the missing-webcam message
    // is logged; it is searched only at the end.
    ConsoleCapture console;
    WebCamTexture* first = CreateObjectOfType<WebCamTexture>();
    WebCamTexture* second = CreateObjectOfType<WebCamTexture>();
    // Used twice: pausing ends the playing state, so both textures must be started again or the
    // stop step would have nothing to stop.
    const auto playBoth = [&] {
        first->Play();
        second->Play();
        EXPECT_TRUE(first->IsPlaying() && second->IsPlaying());
    };
    playBoth();
    // An update without a capture must not end playback.
    GetIAudio()->UpdateVideoTextures();
    EXPECT_TRUE(first->IsPlaying());
    GetIAudio()->PauseVideoTextures();
    EXPECT_FALSE(first->IsPlaying() || second->IsPlaying());
    playBoth();
    GetIAudio()->StopVideoTextures();
    // The check fails if either texture still plays, so a step that reaches just the first entry
    // of the list is caught.
    EXPECT_FALSE(first->IsPlaying() || second->IsPlaying());
    EXPECT_NE(console.Text().find("No available webcams are found."), std::string::npos);
    DestroySingleObject(first);
    DestroySingleObject(second);
}

TEST(VideoTexture, ReadableStateChangesAreRefusedWhilePlayingOrWithoutATextureCache)
{
    ConsoleCapture console;
    WebCamTexture* texture = CreateObjectOfType<WebCamTexture>();
    // Before playing, true is accepted and false is refused for lack of the texture cache. Once
    // playing, even the true accepted a moment ago is refused, with a different message.
    EXPECT_TRUE(texture->ApproveReadable(true));
    EXPECT_FALSE(texture->ApproveReadable(false));
    EXPECT_NE(console.Text().find("Can't change readable state because CVOpenGLESTextureCache is not supported."),
              std::string::npos);
    texture->Play();
    EXPECT_FALSE(texture->ApproveReadable(true));
    EXPECT_NE(console.Text().find("Can't change readable state while already playing."), std::string::npos);
    DestroySingleObject(texture);
}

// The host takes the frame rate truncated to an integer: a rate whose truncation is no 32-bit
// integer is refused where it is set, with an error, and the rate set before stays.
TEST(VideoTexture, ARequestedFrameRateOutsideTheIntegersIsRefusedAndTheOneBeforeStays)
{
    WebCamTexture* texture = CreateObjectOfType<WebCamTexture>();
    texture->SetRequestedFPS(29.97f);
    EXPECT_EQ(texture->GetRequestedFPS(), 29.97f);
    // 2147483648 is 2^31, one more than the largest 32-bit integer, and -3e9 lies below the
    // smallest, -2147483648. NaN and the infinities have no integer value at all.
    for (float rate : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(), 2147483648.0f, -3e9f})
    {
        // A fresh capture for each rate, so that an earlier rate's message cannot satisfy the
        // check for this one.
        ConsoleCapture console;
        texture->SetRequestedFPS(rate);
        EXPECT_EQ(texture->GetRequestedFPS(), 29.97f) << rate;
        EXPECT_NE(console.Text().find("Attempt to set requestedFPS"), std::string::npos) << rate;
    }
    // Truncation goes toward zero, giving -1, which is an integer; the stored rate keeps its
    // fraction.
    texture->SetRequestedFPS(-1.5f);
    EXPECT_EQ(texture->GetRequestedFPS(), -1.5f) << "a rate that truncates to an integer is the host's to judge";
    DestroySingleObject(texture);
}

TEST(VideoTexture, FrameSizesWhoseBufferOverflowsLeaveNoBuffer)
{
    // The capabilities are shared by the whole process, so the old value is put back at the end.
    // The loop uses only EXPECT checks, which do not return early, so a failed check still reaches
    // that line.
    const int savedNpot = GetDeviceCapabilities().npot;
    GetDeviceCapabilities().npot = 2;
    // A height at the top of the int range already overflows when something is added to it. 100000
    // x 100000 is 10^10, more than 32 bits can hold. A negative width is reported as a
    // multiplication overflow too.
    const struct
    {
        int width, height;
        const char* message;
    } cases[] = {{2, std::numeric_limits<int>::max(), "integer overflow in addition"},
                 {100000, 100000, "integer overflow in multiplication"},
                 {-4, 8, "integer overflow in multiplication"}};
    for (const auto& c : cases)
    {
        ConsoleCapture console;
        // A new texture for each size, so a null buffer is the result of this call and not left
        // over from another case.
        WebCamTexture* texture = CreateObjectOfType<WebCamTexture>();
        texture->AllocateFrameBuffer(c.width, c.height);
        EXPECT_NE(console.Text().find(c.message), std::string::npos) << c.width << " x " << c.height;
        EXPECT_EQ(texture->GetFrameBuffer(), nullptr);
        DestroySingleObject(texture);
    }
    GetDeviceCapabilities().npot = savedNpot;
}
