// The hero's small components: the last-unit warning that loops, stops on healing or death, keeps
// quiet through cut scenes and reports a missing audio source, and the multi-effect whose trail
// shrinks away after a stop and which skips a missing particle system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Characters/actions/MultiEffect.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/World/GameplayScenePresenter.h"
#include "Game/World/HealthSound.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Tests/Game/CapturedAudio.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/SoundFixtures.h"

namespace health_sound_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;

// Builds hero components on bare objects, pushes health values, cinematic flags and level frames
// through them, and reads back their playing state, fields and log text. Character assembles the
// warning with its health and audio source while the object is inactive, so activation is the
// moment the components hook up. The tests put the objects they make in m_Made, which TearDown
// destroys before it restores the shared presenter that SetUp set aside.
class HealthSoundTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        m_PreviousPresenter = GameplayScenePresenter::get_instance();
        // The presenter is static and outlives a test, so each test begins with none; one that
        // needs cut scenes registers its own.
        GameplayScenePresenter::set_instance(nullptr);
    }

    void TearDown() override
    {
        for (SE::Object* made : m_Made)
            if (Framework::IsAlive(made))
                SE::Object::DestroyImmediate(made, true);
        // Comes after the destroy loop, so components that go away there do not meet the presenter
        // from before the test.
        GameplayScenePresenter::set_instance(m_PreviousPresenter);
        LevelFramesTest::TearDown();
    }

    SE::AudioClip* Warning()
    {
        constexpr int kRate = 22050;
        auto* clip = static_cast<::AudioClip*>(
            CreateObjectOfClass(::AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        clip->SetName("LowHealth");
        const std::vector<uint8_t> wav = SoundFixtures::MakeWav(SoundFixtures::Sine(440, 0.5, kRate, 0.5f), kRate, 1);
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and so does
        // not compile in a function that returns a pointer.
        EXPECT_TRUE(clip->InitFromMemory(wav.data(), wav.size(), false, false, ::AudioClip::kDecompressOnLoad, 20, 0));
        auto* script = ScriptViewAs<SE::AudioClip>(GetScriptingWrapper(clip));
        m_Made.push_back(script);
        return script;
    }

    // A character with health, the game's audio source over the warning clip and the warning.
    HealthSound* Character()
    {
        SE::GameObject* object = Object("Character");
        m_Made.push_back(object);
        // Kept inactive while it is put together; on an active object each component would be
        // enabled as it is added, before its neighbours and the clip are there.
        object->SetActive(false);
        auto* health = object->AddComponent<HealthController>();
        health->Init(3.0f);
        auto* source = object->AddComponent<SE::AudioSource>();
        // With play on awake the source would start at activation, and a test could not tell that
        // from the warning.
        source->set_playOnAwake(false);
        source->set_clip(Warning());
        object->AddComponent<Corvane::Audio::CvAudioSource>();
        auto* sound = object->AddComponent<HealthSound>();
        object->SetActive(true);
        return sound;
    }

    game_tests::CapturedAudio m_Audio;
    GameplayScenePresenter* m_PreviousPresenter = nullptr;
    std::vector<SE::Object*> m_Made;
};

TEST_F(HealthSoundTest, TheLastUnitOfHealthLoopsTheWarningUntilHealedOrDead)
{
    HealthSound* sound = Character();
    HealthController* health = sound->m_health;
    EXPECT_FALSE(sound->m_audio->get_isPlaying());
    struct Step
    {
        float health;
        bool playing;
    };
    // The rows run in order on one character, so each also tests the change from the row before.
    // 1.00001 still counts as the last unit, so the limit of 1 tolerates a small float error,
    // while 1.5 lies above it and stops the loop. 0 is below the limit but means death, so it is
    // silent too.
    const Step steps[] = {{2.0f, false}, {1.0f, true}, {1.5f, false}, {1.00001f, true}, {0.0f, false}};
    for (const Step& step : steps)
    {
        health->set_currentHealth(step.health);
        EXPECT_EQ(sound->m_audio->get_isPlaying(), step.playing) << step.health;
        EXPECT_EQ(sound->m_isSoundActive, step.playing) << step.health;
        if (step.playing)
        {
            EXPECT_TRUE(sound->m_audio->get_loop());
        }
    }
}

TEST_F(HealthSoundTest, AWarningWithoutItsAudioSourceReportsItAndStaysSilent)
{
    SE::GameObject* object = Object("Lonely");
    m_Made.push_back(object);
    object->SetActive(false);
    auto* health = object->AddComponent<HealthController>();
    health->Init(3.0f);
    auto* sound = object->AddComponent<HealthSound>();
    // Capturing starts before activation, because the report is expected as the components are
    // enabled.
    ConsoleCapture console;
    object->SetActive(true);
    EXPECT_NE(console.Text().find("HealthSound on Lonely has no CvAudioSource."), std::string::npos) << console.Text();
    health->set_currentHealth(1.0f);
    // Called directly, as no presenter is registered here to raise it; without an audio source the
    // handler must simply do nothing.
    sound->OnGameplayCinematic(true);
    EXPECT_FALSE(sound->m_isSoundActive);
    object->SetActive(false);
    EXPECT_TRUE(health->HealthChangedEvent.empty()) << "unsubscribed on disable";
}

TEST_F(HealthSoundTest, ACutSceneSilencesTheWarningAndItsEndBringsItBack)
{
    SE::GameObject* scene = Object("GameplayScene");
    m_Made.push_back(scene);
    auto* presenter = scene->AddComponent<GameplayScenePresenter>();
    // Must be registered before Character activates its object, so that HealthSound finds a
    // presenter to subscribe to.
    GameplayScenePresenter::set_instance(presenter);
    HealthSound* sound = Character();

    presenter->set_inCinematic(true);
    EXPECT_FALSE(sound->m_audio->get_isPlaying()) << "nothing sounded";
    presenter->set_inCinematic(false);
    EXPECT_FALSE(sound->m_audio->get_isPlaying());

    sound->m_health->set_currentHealth(1.0f);
    // m_isSoundActive tells that the warning is due, the source whether it is heard. During the
    // scene the first stays true while the second turns false, which is how the end of the scene
    // knows to play again.
    presenter->set_inCinematic(true);
    EXPECT_FALSE(sound->m_audio->get_isPlaying());
    EXPECT_TRUE(sound->m_isSoundActive) << "still due once the scene ends";
    presenter->set_inCinematic(false);
    EXPECT_TRUE(sound->m_audio->get_isPlaying());
    EXPECT_TRUE(sound->m_audio->get_loop());

    sound->get_gameObject()->SetActive(false);
    presenter->set_inCinematic(true);
    presenter->set_inCinematic(false);
    EXPECT_TRUE(presenter->ShowingCinematic.empty()) << "unsubscribed on disable";
}

TEST_F(HealthSoundTest, AStoppedEffectsTrailShrinksAwayOverASecond)
{
    SE::GameObject* object = Object("Sparkle");
    m_Made.push_back(object);
    object->SetActive(false);
    auto* trail = object->AddComponent<SE::TrailRenderer>();
    trail->set_time(5.0f);
    auto* system = object->AddComponent<SE::ParticleSystem>();
    auto* effect = object->AddComponent<MultiEffect>();
    effect->trail = trail;
    effect->particles = ScriptNewArray<SE::ParticleSystem*>(1);
    (*effect->particles)[0] = system;
    object->SetActive(true);
    // Enabling replaces the 5 seconds set above with 0, and Play then sets 1, so the trail's
    // earlier time plays no part.
    EXPECT_FLOAT_EQ(trail->get_time(), 0.0f);

    effect->Play();
    EXPECT_FLOAT_EQ(trail->get_time(), 1.0f);
    EXPECT_TRUE(system->get_isPlaying());
    RunFrames(3);
    EXPECT_FLOAT_EQ(trail->get_time(), 1.0f) << "kept while playing";
    effect->Stop();
    // The expected values take a frame as 1/30 s: 15 frames remove 0.5 of the full second. The 20
    // that follow make 35, more than the 30 needed, so the time has to halt at 0 instead of going
    // negative.
    RunFrames(15);
    EXPECT_NEAR(trail->get_time(), 0.5f, 1e-4f);
    RunFrames(20);
    EXPECT_FLOAT_EQ(trail->get_time(), 0.0f);
    effect->Play();
    EXPECT_FLOAT_EQ(trail->get_time(), 1.0f);

    effect->trail = nullptr;
    effect->Stop();
    RunFrame();
    EXPECT_FLOAT_EQ(trail->get_time(), 1.0f) << "a trail it does not hold stays as it is";
}

TEST_F(HealthSoundTest, AnEffectSkipsAndReportsAMissingParticleSystem)
{
    SE::GameObject* object = Object("Sparkle");
    m_Made.push_back(object);
    auto* system = object->AddComponent<SE::ParticleSystem>();
    auto* effect = object->AddComponent<MultiEffect>();
    // Slot 0 stays null and slot 1 gets the system, so Play has to pass the gap before it reaches
    // something to start.
    effect->particles = ScriptNewArray<SE::ParticleSystem*>(2);
    (*effect->particles)[1] = system;
    ConsoleCapture console;
    effect->Play();
    EXPECT_TRUE(system->get_isPlaying()) << "the rest of the group plays";
    effect->Stop();
    EXPECT_NE(console.Text().find("MultiEffect on Sparkle has no particle system at 0."), std::string::npos)
        << console.Text();
}
}
