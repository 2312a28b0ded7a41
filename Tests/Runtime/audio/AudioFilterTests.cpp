/*
 * Checks how the audio filters limit their fields, fill them in and pass them to their kit units.
 * The fixture runs an AudioManager on a MemoryCapture, so the calls on the units and the samples
 * they render can be read back from memory. A test makes its filters through Make, drives them by
 * hand with CheckConsistency, Update or AddToManager, then looks at fields, logged calls or sound.
 * The capture has to be installed before the manager awakes and stays installed until the manager
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Platform/SoundKit/MemoryCapture.h"
#include "Runtime/audio/AudioFilters.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Support/SoundFixtures.h"

namespace audio_filter_tests
{
class AudioFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The slot outlives this fixture, so its old content is kept for TearDown to put back.
        m_PreviousManager = GetManagerPointerFromContext(kAudioManagerSlot);
        SoundKit::MemoryCapture::Install(&capture);
        manager = static_cast<AudioManager*>(
            CreateObjectOfClass(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kAudioManagerSlot, manager);
        manager->AwakeFromLoad(kAwakeDefault);
    }
    void TearDown() override
    {
        // Filters go before the manager, since they can hold units made on its sound system. The
        // slot gets its old manager back before this one is destroyed, so it doesn't point at a
        // dead object.
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        SetManagerInContext(kAudioManagerSlot, m_PreviousManager);
        DestroySingleObject(manager);
        SoundKit::MemoryCapture::Install(nullptr);
    }
    template <class T>
    T& Make()
    {
        auto* object = static_cast<T*>(CreateObjectOfClass(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The fixture owns the object from here and destroys it in TearDown; a test that destroyed
        // it too would free it twice.
        m_Objects.push_back(object);
        return *object;
    }
    // Picks calls by the object name "dsp" alone, in the order they were made, so it can't tell
    // the units of two filters apart.
    std::vector<std::string> UnitCalls()
    {
        std::vector<std::string> calls;
        for (const SoundKit::KitCall& call : capture.Calls())
            if (call.object == "dsp")
                calls.push_back(call.call);
        return calls;
    }

    SoundKit::MemoryCapture capture;
    AudioManager* manager = nullptr;
    std::vector<Object*> m_Objects;
    Object* m_PreviousManager = nullptr;
};

TEST_F(AudioFilterTest, EchoDelayIsClampedAsASignedValue)
{
    AudioEchoFilter& echo = Make<AudioEchoFilter>();
    EXPECT_EQ(echo.m_Delay, 500u);
    EXPECT_FLOAT_EQ(echo.m_DecayRatio, 0.5f);
    EXPECT_FLOAT_EQ(echo.m_WetMix, 1.0f);
    EXPECT_FLOAT_EQ(echo.m_DryMix, 1.0f);
    // 2147483648 read as a signed 32-bit number is -2147483648, which lies below 10 and so becomes
    // 10. An unsigned comparison would put it above 5000 and give 5000.
    const struct
    {
        uint32_t stored, clamped;
    } cases[] = {{3, 10}, {9000, 5000}, {2147483648u, 10}, {700, 700}};
    for (const auto& c : cases)
    {
        echo.m_Delay = c.stored;
        echo.CheckConsistency();
        EXPECT_EQ(echo.m_Delay, c.clamped) << c.stored;
    }
}

// A stored value that is no number passes both bounds of a clamp; it would reach the unit as one.
TEST_F(AudioFilterTest, StoredValuesThatAreNoNumberTakeTheLowerBound)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AudioLowPassFilter& lowPass = Make<AudioLowPassFilter>();
    lowPass.m_CutoffFrequency = nan;
    lowPass.CheckConsistency();
    EXPECT_EQ(lowPass.m_CutoffFrequency, 10.0f);
    AudioChorusFilter& chorus = Make<AudioChorusFilter>();
    chorus.m_Delay = nan;
    chorus.CheckConsistency();
    EXPECT_EQ(chorus.m_Delay, 0.1f);
    AudioReverbFilter& reverb = Make<AudioReverbFilter>();
    reverb.m_DecayTime = nan;
    reverb.m_ReflectionsDelay = nan;
    reverb.CheckConsistency();
    EXPECT_EQ(reverb.m_DecayTime, 0.1f);
    EXPECT_EQ(reverb.m_ReflectionsDelay, 0.0f) << "unclamped, but a number";
}

TEST_F(AudioFilterTest, ReverbPresetsFillTheFieldsButKeepTheDryLevel)
{
    AudioReverbFilter& reverb = Make<AudioReverbFilter>();
    reverb.CheckConsistency();
    EXPECT_FLOAT_EQ(reverb.m_RoomRolloff, 0.0f);
    reverb.Update();
    EXPECT_FLOAT_EQ(reverb.m_DecayTime, 1.0f);
    EXPECT_FLOAT_EQ(reverb.m_Room, 0.0f);
    // The preset change below moves the decay time from 1 to 2.91 and the room level from 0 to
    // -1000, while this value has to survive the same Update.
    reverb.m_DryLevel = -500.0f;
    reverb.m_ReverbPreset = 9;
    reverb.Update();
    EXPECT_FLOAT_EQ(reverb.m_DecayTime, 2.91f);
    EXPECT_FLOAT_EQ(reverb.m_ReverbLevel, -302.0f);
    EXPECT_FLOAT_EQ(reverb.m_Room, -1000.0f);
    EXPECT_FLOAT_EQ(reverb.m_DryLevel, -500.0f);
}

TEST_F(AudioFilterTest, AnEmptyLowPassCurveGetsAKeyFromTheCutoff)
{
    AudioLowPassFilter& lowPass = Make<AudioLowPassFilter>();
    // The key's value is 1 - cutoff / 22000. 11000 gives 0.5, which cutoff / 22000 would give as
    // well; the 5000 left by Reset tells the two apart, with about 0.773 against 0.227.
    lowPass.m_CutoffFrequency = 11000.0f;
    lowPass.CheckConsistency();
    ASSERT_EQ(lowPass.GetCustomLowpassLevelCurve().GetKeyCount(), 1);
    EXPECT_FLOAT_EQ(lowPass.GetCustomLowpassLevelCurve().GetKey(0).time, 0.0f);
    EXPECT_FLOAT_EQ(lowPass.GetCustomLowpassLevelCurve().GetKey(0).value, 0.5f);
    lowPass.Reset();
    ASSERT_EQ(lowPass.GetCustomLowpassLevelCurve().GetKeyCount(), 1);
    EXPECT_NEAR(lowPass.GetCustomLowpassLevelCurve().GetKey(0).value, 1.0f - 5000.0f / 22000.0f, 1e-6f);
}

TEST_F(AudioFilterTest, ADisabledFilterStartsBypassedAndEnablingPushesEveryParameter)
{
    AudioHighPassFilter& highPass = Make<AudioHighPassFilter>();
    highPass.SetEnabled(false);
    SoundKit::DSP* unit = highPass.GetOrCreateDSP();
    ASSERT_NE(unit, nullptr);
    bool bypass = false;
    unit->getBypass(&bypass);
    EXPECT_TRUE(bypass);
    // Drops the calls logged while the unit was made, so the list below holds just what
    // AddToManager sends. Bypass is lifted last, when both parameters are in place.
    capture.ClearCalls();
    highPass.m_CutoffFrequency = 800.0f;
    highPass.AddToManager();
    EXPECT_EQ(UnitCalls(),
              (std::vector<std::string>{"setParameter(0, 800)", "setParameter(1, 1)", "setBypass(false)"}));
    // Removal only bypasses the unit: the pointer taken above is still used to ask for its state.
    highPass.RemoveFromManager();
    unit->getBypass(&bypass);
    EXPECT_TRUE(bypass);
}

TEST_F(AudioFilterTest, ClosingTheSoundSystemTakesTheFiltersUnitsAndAReloadMakesThemAgain)
{
    AudioEchoFilter& echo = Make<AudioEchoFilter>();
    ASSERT_NE(echo.GetOrCreateDSP(), nullptr);
    // Closing clears the filter's pointer too; otherwise GetOrCreateDSP would hand out a unit of
    // the closed system after the reload.
    manager->CloseSoundSystem();
    EXPECT_EQ(echo.GetDSP(), nullptr);
    ASSERT_TRUE(manager->InitSoundSystem());
    EXPECT_NE(echo.GetOrCreateDSP(), nullptr);
}

TEST_F(AudioFilterTest, TheReverbPresetTailFalls60dBInItsDecayTime)
{
    AudioReverbFilter& reverb = Make<AudioReverbFilter>();
    reverb.m_DryLevel = -10000.0f;  // the tail alone
    reverb.m_ReverbPreset = 9;
    // Update is not called here, so adding the filter has to apply preset 9 by itself.
    reverb.AddToManager();
    auto burst = SoundFixtures::Sine(500, 0.2, SoundKit::kMixRate, 0.5f);
    // Silence after the 0.2 s burst keeps the sound going for 5 s, longer than the 3 s rendered,
    // so what is measured is the reverb's tail.
    burst.resize(SoundKit::kMixRate * 5, 0.0f);
    const auto wav = SoundFixtures::MakeWav(burst, SoundKit::kMixRate, 1);
    SoundKit::CreateSoundInfo info;
    info.length = static_cast<unsigned int>(wav.size());
    SoundKit::Sound* sound = nullptr;
    ASSERT_EQ(manager->GetFMODSystem()->createSound(reinterpret_cast<const char*>(wav.data()),
                                                    SoundKit::kModeOpenMemory | SoundKit::kMode2D, &info, &sound),
              0);
    SoundKit::Channel channel = manager->PlaySound(sound, false);
    channel.addDSP(reverb.GetDSP());
    capture.RenderSeconds(3.0);
    const auto out = SoundFixtures::LeftChannel(capture.Samples());
    auto levelAt = [&](double seconds) {
        auto start = out.begin() + static_cast<long>(seconds * SoundKit::kMixRate);
        return SoundFixtures::Rms(std::vector<float>(start, start + 4800));
    };
    // Both levels are taken after the burst has ended, 1.5 s apart. A decay time of 2.91 s means
    // 60 / 2.91, about 20.6 dB a second, so near 31 dB between them; the 15% tolerance accepts
    // 2.47 to 3.35 s.
    const double fallPerSecond = 20.0 * std::log10(levelAt(0.5) / levelAt(2.0)) / 1.5;
    EXPECT_NEAR(60.0 / fallPerSecond, 2.91, 2.91 * 0.15);
}
}  // namespace audio_filter_tests
