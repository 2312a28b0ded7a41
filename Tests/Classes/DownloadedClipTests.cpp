// An audio clip streamed from a web request while it arrives: the engine's WWW over the host's
// connection delegate and libcurl, against a loopback server that sends the WAV in two halves
// with a pause between them; the sound kit mixes into its memory capture.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Classes/Darev/WWWConnection.h"
#include "Platform/SoundKit/MemoryCapture.h"
#include "Platform/UrlConnection/UrlConnection.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/core/modules/IAudio.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/WWW.h"
#include "Tests/Support/LoopbackHttpServer.h"
#include "Tests/Support/RecordingHostInterface.h"
#include "Tests/Support/SoundFixtures.h"

namespace downloaded_clip_tests
{
constexpr int kTimeoutMilliseconds = 10000;
// One second at 48 kHz of a constant 0.5: each half is 24000 samples after the 44-byte header.
constexpr size_t kFirstHalf = 44 + 24000 * 2;

bool PumpConnectionsUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMilliseconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        PumpUrlConnections(20);
    }
    return true;
}

// Holds the server between the halves until the test lets it go (or the time-out passes, so a
// failed test never holds the server's thread).
class Gate
{
public:
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Condition.wait_for(lock, std::chrono::milliseconds(kTimeoutMilliseconds), [this] { return m_Open; });
    }
    void Open()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Open = true;
        }
        m_Condition.notify_all();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Condition;
    bool m_Open = false;
};

class DownloadedClipTest : public testing::Test
{
protected:
    DownloadedClipTest() : m_PreviousCallbacks(GetDarevHostCallbacks())
    {
        DarevHostCallbacks callbacks = m_PreviousCallbacks;
        InstallWWWConnectionCallbacks(callbacks);
        SetDarevHostCallbacks(callbacks);
    }

    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning()) << server.StartError();
        m_PreviousManager = GetManagerPointerFromContext(kAudioManagerSlot);
        SoundKit::MemoryCapture::Install(&capture);
        manager = static_cast<AudioManager*>(
            CreateObjectOfClass(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kAudioManagerSlot, manager);
        manager->AwakeFromLoad(kAwakeDefault);
    }

    void TearDown() override
    {
        gate.Open();
        if (clip != nullptr)
            DestroySingleObject(clip);
        if (request != nullptr)
            WWW::Release(request);
        if (manager != nullptr)
        {
            SetManagerInContext(kAudioManagerSlot, m_PreviousManager);
            DestroySingleObject(manager);
        }
        SoundKit::MemoryCapture::Install(nullptr);
        SetDarevHostCallbacks(m_PreviousCallbacks);
    }

    // Samples of the left side at the WAV's level.
    size_t CountHeard(float level) const
    {
        size_t heard = 0;
        for (float sample : SoundFixtures::LeftChannel(capture.Samples()))
            heard += std::fabs(sample - level) < 1e-3f;
        return heard;
    }

    DarevHostCallbacks m_PreviousCallbacks;
    // The engine side that takes the connection's events into the requests.
    RecordingHostInterface engine;
    LoopbackHttpServer server;
    Gate gate;
    SoundKit::MemoryCapture capture;
    AudioManager* manager = nullptr;
    Object* m_PreviousManager = nullptr;
    WWW* request = nullptr;
    Object* clip = nullptr;
};
}  // namespace downloaded_clip_tests

using downloaded_clip_tests::DownloadedClipTest;

TEST_F(DownloadedClipTest, AStreamedWavPlaysItsFirstHalfBeforeTheSecondArrives)
{
    const std::vector<uint8_t> wav = SoundFixtures::MakeWav(std::vector<float>(48000, 0.5f), 48000, 1);
    LoopbackResponse response;
    response.headers = {{"Content-Type", "audio/wav"}};
    response.body.assign(wav.begin(), wav.end());
    response.pauseAfterBytes = downloaded_clip_tests::kFirstHalf;
    response.pause = [this] { gate.Wait(); };
    server.Route("GET", "/tone.wav", response);

    request = CreateWWW(server.Url("/tone.wav").c_str(), nullptr, 0, WWWHeaders(), false, false, 0, 0);
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(downloaded_clip_tests::PumpConnectionsUntil([this] {
        request->LockPartialData();
        const size_t received = request->GetPartialSize();
        request->UnlockPartialData();
        return received >= downloaded_clip_tests::kFirstHalf;
    }));
    EXPECT_FALSE(WWW::IsDone(request));
    EXPECT_NEAR(request->GetProgress(), 0.5f, 0.01f);

    clip = GetIAudio()->CreateAudioClipFromWWW(*request, false, true, false, 0);
    ASSERT_NE(clip, nullptr);
    auto& streamed = static_cast<AudioClip&>(*clip);
    ASSERT_TRUE(streamed.ReadyToPlay());
    SoundKit::Channel channel = streamed.CreateChannel();
    ASSERT_TRUE(channel);
    channel.setChannelGroup(manager->GetChannelGroupFXUseVolume());
    channel.setPaused(false);

    // A second of mixing hears the first half, then starves in silence.
    capture.RenderSeconds(1.0);
    EXPECT_NEAR(static_cast<double>(CountHeard(0.5f)), 24000.0, 2.0);

    gate.Open();
    ASSERT_TRUE(downloaded_clip_tests::PumpConnectionsUntil([this] { return WWW::IsDone(request); }));
    EXPECT_EQ(request->GetSize(), wav.size());
    capture.ClearSamples();
    capture.RenderSeconds(1.0);
    EXPECT_NEAR(static_cast<double>(CountHeard(0.5f)), 24000.0, 2.0) << "the second half, once it arrived";
}
