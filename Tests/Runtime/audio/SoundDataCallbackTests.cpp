/*
 * Checks how a download's bytes reach the sound system, using a fake download whose byte count and
 * progress are set by hand. The first tests drive the open, read, seek and close callbacks
 * directly on one handle, which has to be opened first and closed last. The later ones run against
 * an AudioManager created for the test, covering PCM queued on a clip, clips the audio module
 * makes from a download, and the type a URL's extension gives. Downloads are reference counted, so
 * those made with new end in WWW::Release, while stack ones serve only the direct callback tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/SoundKit/MemoryCapture.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/audio/SoundDataCallbacks.h"
#include "Runtime/core/modules/IAudio.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/WWW.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/SoundFixtures.h"

namespace sound_data_callback_tests
{
// A download whose received bytes and progress the test sets.
class ArrivingDownload : public WWW
{
public:
    // The byte vector is the whole content, but nothing counts as received until a test raises
    // received, which must not exceed the vector's size because the data pointers always give its
    // start.
    ArrivingDownload(std::string url, std::vector<uint8_t> bytes)
        : WWW(false, 0, 0), m_Url(std::move(url)), m_Bytes(std::move(bytes))
    {
    }
    const uint8_t* GetData() override { return m_Bytes.data(); }
    const uint8_t* GetPartialData() override { return m_Bytes.data(); }
    uint32_t GetSize() override { return received; }
    uint32_t GetPartialSize() override { return received; }
    double GetETA() override { return 0.0; }
    // Lock and unlock only move a counter, so a callback that returns without unlocking leaves it
    // above zero, and one that unlocks twice leaves it below.
    void LockPartialData() override { ++locks; }
    void UnlockPartialData() override { --locks; }
    void Cancel() override {}
    float GetProgress() override { return progress; }
    float GetUploadProgress() override { return 1.0f; }
    std::string GetUrl() override { return m_Url; }
    // Completion depends on the byte count alone; progress is independent, so a test can combine a
    // full count with a progress of 0.25.
    bool HasDownloaded() override { return received == m_Bytes.size(); }
    void CompleteArchive() override {}
    int32_t GetType() override { return kPlainDownload; }
    bool IsRequestDone() override { return received == m_Bytes.size(); }

    uint32_t received = 0;
    float progress = 0.0f;
    int locks = 0;

private:
    std::string m_Url;
    std::vector<uint8_t> m_Bytes;
};

// Opens a stream on the download; the handle is closed by the caller.
void* OpenStream(ArrivingDownload& download, unsigned int* size)
{
    void* handle = nullptr;
    void* user = nullptr;
    // The stream's name argument carries the download's address instead of text. The callback must
    // cast it back, and hand the same pointer out as user data.
    EXPECT_EQ(SoundDataOpenCallback(reinterpret_cast<const char*>(&download), 0, size, &handle, &user), 0);
    EXPECT_EQ(user, &download);
    return handle;
}

TEST(SoundDataCallbacks, OpenReportsTheExpectedLength)
{
    // The expected length is received bytes divided by progress: 1000 / 0.25 = 4000. With zero or
    // negative progress there is nothing to divide by, so the received 1000 is reported. 1000 /
    // 1e-9 is about 1e12, beyond 32 bits, and comes out as the largest unsigned value.
    const struct
    {
        uint32_t received;
        float progress;
        unsigned int length;
    } cases[] = {{1000, 0.25f, 4000}, {1000, 1.0f, 1000}, {1000, 0.0f, 1000}, {1000, -1.0f, 1000},
                 {1000, 1e-9f, 0xFFFFFFFFu}};
    for (const auto& c : cases)
    {
        ArrivingDownload download("http://host/a.wav", std::vector<uint8_t>(c.received));
        download.received = c.received;
        download.progress = c.progress;
        unsigned int size = 0;
        void* handle = OpenStream(download, &size);
        EXPECT_EQ(size, c.length) << c.progress;
        EXPECT_EQ(download.locks, 0);
        SoundDataCloseCallback(handle, nullptr);
    }
    // With no bytes received the open is refused with 54, which differs from the 37 given for a
    // null download or a null handle.
    ArrivingDownload empty("http://host/a.wav", {});
    unsigned int size = 0;
    void* handle = nullptr;
    void* user = nullptr;
    EXPECT_EQ(SoundDataOpenCallback(reinterpret_cast<const char*>(&empty), 0, &size, &handle, &user), 54);
    EXPECT_EQ(SoundDataOpenCallback(nullptr, 0, &size, &handle, &user), 37);
    EXPECT_EQ(SoundDataCloseCallback(nullptr, nullptr), 37);
}

TEST(SoundDataCallbacks, ReadsStopAtTheReceivedBytesAndSeeksStayInsideThem)
{
    std::vector<uint8_t> bytes(8000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    // The download keeps its own copy of the pattern, so bytes remains here as the reference for
    // comparing what is read.
    ArrivingDownload download("http://host/a.wav", bytes);
    download.received = 5000;
    // 5000 received at 0.625 gives 5000 / 0.625 = 8000, so the reported size is larger than what
    // can be read so far.
    download.progress = 0.625f;
    unsigned int size = 0;
    void* handle = OpenStream(download, &size);
    EXPECT_EQ(size, 8000u);
    ASSERT_EQ(SoundDataSeekCallback(handle, 3000, nullptr), 0);
    std::vector<uint8_t> buffer(4096);
    unsigned int read = 0;
    // From position 3000 only 2000 of the 5000 received bytes remain. The read copies those,
    // reports the short count and returns 22; repeating it at the end returns 22 again with a
    // count of 0.
    EXPECT_EQ(SoundDataReadCallback(handle, buffer.data(), 4096, &read, nullptr), 22);
    EXPECT_EQ(read, 2000u);
    EXPECT_EQ(buffer[0], bytes[3000]);
    EXPECT_EQ(buffer[1999], bytes[4999]);
    EXPECT_EQ(SoundDataReadCallback(handle, buffer.data(), 4096, &read, nullptr), 22);
    EXPECT_EQ(read, 0u);

    EXPECT_EQ(SoundDataSeekCallback(handle, 100, nullptr), 0);
    // 6000 lies inside the reported 8000 but past the 5000 received, so the seek fails. The
    // position must stay at 100, which the next read shows by starting with bytes[100].
    EXPECT_EQ(SoundDataSeekCallback(handle, 6000, nullptr), 20);
    EXPECT_EQ(SoundDataReadCallback(handle, buffer.data(), 10, &read, nullptr), 0);
    EXPECT_EQ(buffer[0], bytes[100]);
    // A request past the signed 32-bit range still gets only what was received (it once counted
    // as negative and copied 2 GiB).
    std::vector<uint8_t> large(8000);
    // The ten-byte read moved the position from 100 to 110, leaving 5000 - 110 = 4890 bytes. The
    // 8000-byte buffer is large enough only because the count is capped at what was received.
    EXPECT_EQ(SoundDataReadCallback(handle, large.data(), 0x80000000u, &read, nullptr), 22);
    EXPECT_EQ(read, 4890u);
    EXPECT_EQ(large[4889], bytes[4999]);
    EXPECT_EQ(download.locks, 0);
    EXPECT_EQ(SoundDataReadCallback(nullptr, buffer.data(), 10, &read, nullptr), 37);
    EXPECT_EQ(SoundDataSeekCallback(nullptr, 0, nullptr), 37);
    SoundDataCloseCallback(handle, nullptr);
}

// Gives each test its own AudioManager in the context slot and a memory capture for the sound
// output. Clips put in m_Clips are destroyed by TearDown, so a test that destroys a clip itself
// must keep it out of that list.
class DownloadClipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_PreviousManager = GetManagerPointerFromContext(kAudioManagerSlot);
        // The capture is installed before the manager is created and awakened, and removed only
        // after the manager is destroyed, so it is in place for the manager's whole life.
        SoundKit::MemoryCapture::Install(&capture);
        manager = static_cast<AudioManager*>(
            CreateObjectOfClass(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kAudioManagerSlot, manager);
        manager->AwakeFromLoad(kAwakeDefault);
    }
    void TearDown() override
    {
        // Clips go first, while the test's manager is still in the context slot. The previous
        // manager is put back before this one is destroyed, so the slot never points at a
        // destroyed object.
        for (Object* clip : m_Clips)
            DestroySingleObject(clip);
        SetManagerInContext(kAudioManagerSlot, m_PreviousManager);
        DestroySingleObject(manager);
        SoundKit::MemoryCapture::Install(nullptr);
    }
    AudioClip& MakeClip()
    {
        auto* clip = static_cast<AudioClip*>(
            CreateObjectOfClass(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Clips.push_back(clip);
        return *clip;
    }

    SoundKit::MemoryCapture capture;
    AudioManager* manager = nullptr;
    std::vector<Object*> m_Clips;
    Object* m_PreviousManager = nullptr;
};

TEST_F(DownloadClipTest, AQueuedReadTakesExactlyWhatIsAskedOrNothing)
{
    AudioClip& clip = MakeClip();
    std::vector<uint8_t> queued(4096, 0x11);
    clip.QueuePCM(queued.data(), queued.size());
    SoundKit::CreateSoundInfo info;
    info.numChannels = 1;
    info.defaultFrequency = 48000;
    info.format = SoundKit::kFormatPcm16;
    // One second of mono 16-bit sound: 48000 samples of two bytes each.
    info.length = 48000 * 2;
    // The read callback receives a sound, a buffer and a size but no clip, so the clip travels as
    // the sound's user data.
    info.userData = &clip;
    info.pcmReadCallback = &QueuedPCMReadCallback;
    SoundKit::Sound* sound = nullptr;
    ASSERT_EQ(manager->GetFMODSystem()->createSound(nullptr, SoundKit::kModeOpenUser | SoundKit::kModeCreateStream,
                                                    &info, &sound),
              0);
    std::vector<uint8_t> buffer(8192);
    // Asking for 8192 with 4096 queued fails and takes nothing. The 4000-byte request then fits
    // and leaves 4096 - 4000 = 96.
    EXPECT_EQ(QueuedPCMReadCallback(sound, buffer.data(), 8192), 54);
    EXPECT_EQ(clip.GetQueuedPCMSize(), 4096u);
    EXPECT_EQ(QueuedPCMReadCallback(sound, buffer.data(), 4000), 0);
    EXPECT_EQ(buffer[3999], 0x11);
    EXPECT_EQ(clip.GetQueuedPCMSize(), 96u);
    // The sound still points at the clip through its user data, so it is released before TearDown
    // destroys the clip.
    sound->release();
}

TEST_F(DownloadClipTest, TheModulesDownloadClipIsPointedToByItsRequestUntilDestroyed)
{
    const auto wav = SoundFixtures::MakeWav(std::vector<float>(4800, 0.5f), 48000, 1);
    auto* download = new ArrivingDownload("http://127.0.0.1/tone.wav", wav);
    download->received = static_cast<uint32_t>(wav.size());
    download->progress = 1.0f;
    Object* clip = GetIAudio()->CreateAudioClipFromWWW(*download, false, true, false, 0);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(download->GetAudioClip(), clip);
    // One reference is the test's own from new, the other is held for the clip. Destroying the
    // clip must drop the second and clear the download's pointer to it, leaving 1.
    EXPECT_EQ(download->GetReferenceCount(), 2);
    DestroySingleObject(clip);
    EXPECT_EQ(download->GetAudioClip(), nullptr);
    EXPECT_EQ(download->GetReferenceCount(), 1);
    WWW::Release(download);

    // The content is WAV data under an .ogg name, so a refusal that names 'ogg' shows that the
    // URL's extension decides the type.
    auto* ogg = new ArrivingDownload("http://127.0.0.1/music.ogg", wav);
    ConsoleCapture console;
    EXPECT_EQ(GetIAudio()->CreateAudioClipFromWWW(*ogg, false, true, false, 0), nullptr);
    EXPECT_NE(console.Text().find("Streaming of 'ogg' on this platform is not supported"), std::string::npos);
    EXPECT_EQ(ogg->GetAudioClip(), nullptr);
    WWW::Release(ogg);
}

// The module's two operations that no engine code reaches yet: an Ogg Vorbis clip decoded from a
// finished download, and the audio settings applied again.
TEST_F(DownloadClipTest, TheModuleDecodesADownloadedOggClipAndAppliesTheSettingsAgain)
{
    const auto ogg = SoundFixtures::MakeOggVorbis(std::vector<float>(22050, 0.25f), 22050);
    auto* download = new ArrivingDownload("http://127.0.0.1/sounds/music.ogg", ogg);
    download->received = static_cast<uint32_t>(ogg.size());
    download->progress = 1.0f;
    auto* clip = static_cast<AudioClip*>(GetIAudio()->CreateAudioClipOGGFromWWW(*download));
    ASSERT_NE(clip, nullptr);
    // Handing the clip to m_Clips leaves its destruction to TearDown; destroying it in the test as
    // well would free it twice.
    m_Clips.push_back(clip);
    EXPECT_STREQ(clip->GetName(), "music.ogg");
    EXPECT_EQ(clip->m_Type, 14);
    EXPECT_FALSE(clip->Is3D());
    EXPECT_NEAR(clip->GetLength(), 1.0f, 1e-3f);
    EXPECT_EQ(clip->GetFrequency(), 22050);
    WWW::Release(download);

    // An Ogg stream starts with the letters OggS, so 64 bytes of 0x5A cannot be decoded and the
    // module must return null.
    auto* damaged = new ArrivingDownload("http://127.0.0.1/sounds/damaged.ogg", std::vector<uint8_t>(64, 0x5A));
    damaged->received = 64;
    damaged->progress = 1.0f;
    {
        ConsoleCapture console;
        EXPECT_EQ(GetIAudio()->CreateAudioClipOGGFromWWW(*damaged), nullptr) << "refused and destroyed";
    }
    WWW::Release(damaged);

    // The field is written directly, and applying the settings is what has to carry the value over
    // to the manager's volume.
    manager->m_DefaultVolume = 0.4f;
    GetIAudio()->ApplyAudioSettings(kAwakeDefault);
    EXPECT_FLOAT_EQ(manager->GetVolume(), 0.4f);
}

TEST_F(DownloadClipTest, URLsGiveTheTypeOrAreRefusedWithTheirMessage)
{
    // Extensions match in any letter case. A recognised type is stored even when the clip is
    // refused: ogg leaves 14 whether streaming or not, and streamed xm leaves 21. An unknown
    // extension leaves 0.
    const struct
    {
        const char* url;
        bool streaming;
        bool accepted;
        int type;
        const char* message;
    } cases[] = {
        {"http://host/Song.MP3", false, true, 13, nullptr},
        {"http://host/song.ogg", false, false, 14, "Streaming of 'ogg' on this platform is not supported"},
        {"http://host/Song.OGG", true, false, 14, "Streaming of 'ogg' on this platform is not supported"},
        {"http://host/song.xm", true, false, 21,
         "Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before they can "
         "play."},
        {"http://host/song.aac", false, false, 0,
         "Unable to determine the audio type from the URL (http://host/song.aac) . Please specify the type."},
    };
    for (const auto& c : cases)
    {
        ConsoleCapture console;
        auto* download = new ArrivingDownload(c.url, std::vector<uint8_t>(100));
        AudioClip& clip = MakeClip();
        EXPECT_EQ(clip.InitStream(download, c.streaming, false, 0), c.accepted) << c.url;
        EXPECT_EQ(clip.m_Type, c.type) << c.url;
        if (c.message != nullptr)
        {
            EXPECT_NE(console.Text().find(c.message), std::string::npos) << console.Text();
        }
        WWW::Release(download);
    }
}
}  // namespace sound_data_callback_tests
