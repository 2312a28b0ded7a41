/*
 * Checks a reverb zone at three levels: the settings it stores, the reverb it keeps in the sound
 * kit, and the tail it leaves on rendered sound. The fixture wakes a new audio manager in the
 * shared manager slot and reads the sound back from a memory capture. Tests of stored settings use
 * a bare zone without a game object, while the others add the zone to a placed object, because the
 * reverb takes its position from the transform. Changes to a transform or a started source are
 * passed on by the manager's Update, so it has to run before a result is read.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/SoundKit/MemoryCapture.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/audio/AudioListener.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/audio/AudioReverbZone.h"
#include "Runtime/audio/AudioSource.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestClasses.h"
#include "Tests/Support/SoundFixtures.h"

namespace audio_reverb_zone_tests
{
class AudioReverbZoneTest : public ::testing::Test
{
protected:
    // The capture and the block size of 512 come before AwakeFromLoad, which brings up the sound
    // system. The manager that held the slot is kept so that TearDown can put it back.
    void SetUp() override
    {
        m_PreviousManager = GetManagerPointerFromContext(kAudioManagerSlot);
        SoundKit::MemoryCapture::Install(&capture);
        manager = static_cast<AudioManager*>(
            CreateObjectOfClass(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        manager->m_DSPBufferSize = 512;
        SetManagerInContext(kAudioManagerSlot, manager);
        manager->AwakeFromLoad(kAwakeDefault);
    }
    // Components go first, while the manager and the clips they refer to still exist. The slot is
    // handed back before the test's manager is destroyed, so it never holds a dead pointer.
    void TearDown() override
    {
        for (GameObject* gameObject : m_GameObjects)
            DestroyGameObjectHierarchy(*gameObject);
        for (Object* clip : m_Clips)
            DestroySingleObject(clip);
        SetManagerInContext(kAudioManagerSlot, m_PreviousManager);
        DestroySingleObject(manager);
        SoundKit::MemoryCapture::Install(nullptr);
    }
    GameObject& MakeObject(const char* name, const Vector3f& position)
    {
        GameObject& gameObject = GameObjectTestClasses::MakeGameObject(name);
        static_cast<Transform*>(gameObject.GetTransformComponent())->SetPosition(position);
        m_GameObjects.push_back(&gameObject);
        return gameObject;
    }
    template <class T>
    T& Add(GameObject& gameObject)
    {
        std::string error;
        auto* component = static_cast<T*>(AddComponent(gameObject, T::kClassID, nullptr, &error));
        EXPECT_EQ(error, "");
        return *component;
    }
    // The zone belongs to no game object, so TearDown's hierarchy pass does not reach it and
    // m_Zones owns it instead.
    AudioReverbZone& MakeZone()
    {
        auto* zone = static_cast<AudioReverbZone*>(
            CreateObjectOfClass(AudioReverbZone::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Zones.emplace_back(zone);
        return *zone;
    }

    // The level of what follows a 10 ms click played at the origin, with the listener there and
    // a zone of min 2, max 4 at the given distance from it.
    double TailLevel(float zoneDistance)
    {
        GameObject& room = MakeObject("Room", Vector3f(zoneDistance, 0, 0));
        AudioReverbZone& zone = Add<AudioReverbZone>(room);
        // The distances and the preset are written before AwakeFromLoad, which applies them.
        // Without these values the zone would keep its default range of 10 to 15, and both
        // distances used by the tests would lie inside it.
        zone.m_MinDistance = 2.0f;
        zone.m_MaxDistance = 4.0f;
        zone.m_ReverbPreset = 9;
        zone.AwakeFromLoad(kAwakeDefault);
        auto* clip = static_cast<AudioClip*>(
            CreateObjectOfClass(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Clips.push_back(clip);
        auto click = SoundFixtures::Sine(1000, 0.01, SoundKit::kMixRate, 0.8f);
        const auto wav = SoundFixtures::MakeWav(click, SoundKit::kMixRate, 1);
        EXPECT_TRUE(clip->InitFromMemory(wav.data(), wav.size(), false, false, AudioClip::kDecompressOnLoad, 20, 0));
        AudioSource& source = Add<AudioSource>(MakeObject("Speaker", Vector3f(0, 0, 0)));
        source.SetPlayOnAwake(false);
        source.SetClip(clip);
        source.Play();
        manager->Update();
        // Drops what was captured earlier, so the 0.6 seconds rendered next are all that is
        // measured.
        capture.ClearSamples();
        capture.RenderSeconds(0.6);
        // A fifth of the mix rate stands for 0.2 seconds, far longer than the 10 ms click, so the
        // dry click stays out of the level.
        const auto left = SoundFixtures::LeftChannel(capture.Samples(), SoundKit::kMixRate / 5);
        return SoundFixtures::Rms(left);
    }

    SoundKit::MemoryCapture capture;
    AudioManager* manager = nullptr;
    std::vector<GameObject*> m_GameObjects;
    std::vector<Object*> m_Clips;
    // Engine objects are released through DestroySingleObject, so a unique_ptr needs this in place
    // of plain delete.
    struct ZoneDeleter
    {
        void operator()(AudioReverbZone* zone) const { DestroySingleObject(zone); }
    };
    std::vector<std::unique_ptr<AudioReverbZone, ZoneDeleter>> m_Zones;
    Object* m_PreviousManager = nullptr;
};

// The test itself never loads or wakes the zone, so these are the values that creation alone
// leaves.
TEST_F(AudioReverbZoneTest, ANewZoneReadsItsDefaultsAndPresetOne)
{
    AudioReverbZone& zone = MakeZone();
    EXPECT_FLOAT_EQ(zone.m_MinDistance, 10.0f);
    EXPECT_FLOAT_EQ(zone.m_MaxDistance, 15.0f);
    EXPECT_EQ(zone.m_ReverbPreset, 1);
    EXPECT_EQ(zone.m_Room, -1000);
    EXPECT_EQ(zone.m_RoomHF, -100);
    EXPECT_EQ(zone.m_RoomLF, 0);
    EXPECT_FLOAT_EQ(zone.m_DecayTime, 1.49f);
    EXPECT_FLOAT_EQ(zone.m_DecayHFRatio, 0.83f);
    EXPECT_EQ(zone.m_Reflections, -2602);
    EXPECT_FLOAT_EQ(zone.m_ReflectionsDelay, 0.007f);
    EXPECT_EQ(zone.m_Reverb, 200);
    EXPECT_FLOAT_EQ(zone.m_ReverbDelay, 0.011f);
    EXPECT_FLOAT_EQ(zone.m_HFReference, 5000.0f);
    EXPECT_FLOAT_EQ(zone.m_LFReference, 250.0f);
    EXPECT_FLOAT_EQ(zone.m_Diffusion, 100.0f);
    EXPECT_FLOAT_EQ(zone.m_Density, 100.0f);
    EXPECT_FLOAT_EQ(zone.m_RoomRolloffFactor, 0.0f);
}

// A preset with its own values replaces the fields on load, while preset 27 leaves them to the
// user.
TEST_F(AudioReverbZoneTest, LoadingClampsTheDistancesAndAPresetOverwritesTheFields)
{
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    AudioReverbZone& zone = MakeZone();
    const struct
    {
        // A maximum below the minimum is raised to it (20 and 5 give 20 and 20), and a negative
        // minimum becomes 0. A NaN minimum also becomes 0, and a NaN maximum falls back to the
        // minimum, so 2 and NaN give 2 and 2.
        float minDistance, maxDistance, clampedMin, clampedMax;
    } distances[] = {{20, 5, 20, 20}, {-3, 5, 0, 5}, {kNaN, kNaN, 0, 0}, {2, kNaN, 2, 2}};
    for (const auto& c : distances)
    {
        zone.m_MinDistance = c.minDistance;
        zone.m_MaxDistance = c.maxDistance;
        zone.CheckConsistency();
        EXPECT_FLOAT_EQ(zone.m_MinDistance, c.clampedMin);
        EXPECT_FLOAT_EQ(zone.m_MaxDistance, c.clampedMax);
    }

    // With preset 27 the room level of -500 survives loading and reaches the kit's record. The
    // rolloff factor does not: the 4 written here reads 0 afterwards.
    zone.m_ReverbPreset = 27;
    zone.m_Room = -500;
    zone.m_RoomRolloffFactor = 4.0f;
    zone.m_DecayTime = kNaN;
    zone.m_HFReference = kNaN;
    zone.CheckConsistency();
    EXPECT_FLOAT_EQ(zone.m_DecayTime, 0.1f) << "no number takes the lower bound";
    EXPECT_FLOAT_EQ(zone.m_HFReference, 1000.0f);
    zone.AwakeFromLoad(kAwakeLoadedFromDisk);
    EXPECT_EQ(zone.m_Room, -500);
    EXPECT_FLOAT_EQ(zone.m_RoomRolloffFactor, 0.0f);
    const SoundKit::ReverbProperties record = zone.GetReverbProperties(27);
    EXPECT_EQ(record.room, -500);
    EXPECT_EQ(record.environment, -1);
    EXPECT_EQ(record.flags, 831u);

    // The decay time of 5 is in the way on purpose: loading with preset 9 has to replace it with
    // 2.91.
    zone.m_ReverbPreset = 9;
    zone.m_DecayTime = 5.0f;
    zone.AwakeFromLoad(kAwakeLoadedFromDisk);
    EXPECT_FLOAT_EQ(zone.m_DecayTime, 2.91f);
}

TEST_F(AudioReverbZoneTest, TheKitReverbFollowsTheZoneAndItsEnabledState)
{
    GameObject& room = MakeObject("Room", Vector3f(1, 2, 3));
    AudioReverbZone& zone = Add<AudioReverbZone>(room);
    ASSERT_NE(zone.GetReverb(), nullptr);
    bool active = false;
    zone.GetReverb()->getActive(&active);
    EXPECT_TRUE(active);
    // Moved after the zone was added, so reading 4 and 6 back shows that Update carried the new
    // position over, not the one from creation.
    static_cast<Transform*>(room.GetTransformComponent())->SetPosition(Vector3f(4, 5, 6));
    manager->Update();
    SoundKit::Vector position;
    float minDistance = 0, maxDistance = 0;
    zone.GetReverb()->get3DAttributes(&position, &minDistance, &maxDistance);
    EXPECT_FLOAT_EQ(position.x, 4.0f);
    EXPECT_FLOAT_EQ(position.z, 6.0f);
    EXPECT_FLOAT_EQ(minDistance, 10.0f);
    EXPECT_FLOAT_EQ(maxDistance, 15.0f);
    zone.SetEnabled(false);
    zone.GetReverb()->getActive(&active);
    EXPECT_FALSE(active);
    // Closing the sound system takes the kit reverb with it, and the zone must then hand out null
    // instead of a stale pointer.
    manager->CloseSoundSystem();
    EXPECT_EQ(zone.GetReverb(), nullptr);
    // Opened again so that TearDown destroys the zone and the manager with a running system.
    ASSERT_TRUE(manager->InitSoundSystem());
}

// At distance 1 the listener is within the minimum of 2, where the zone has its full effect.
TEST_F(AudioReverbZoneTest, AClickLeavesATailOnlyNearTheZone)
{
    Add<AudioListener>(MakeObject("Ears", Vector3f(0, 0, 0)));
    const double inside = TailLevel(1.0f);
    EXPECT_GT(inside, 0.001);
}

// At distance 6 the listener is past the maximum of 4, so the rest must be silent but for
// rounding.
TEST_F(AudioReverbZoneTest, AClickLeavesNoTailBeyondTheZonesMaximum)
{
    Add<AudioListener>(MakeObject("Ears", Vector3f(0, 0, 0)));
    EXPECT_LT(TailLevel(6.0f), 1e-6);
}
}  // namespace audio_reverb_zone_tests
