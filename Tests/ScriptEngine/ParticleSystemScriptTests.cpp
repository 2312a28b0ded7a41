// The particle system as script code uses it over the running engine: playback with and without
// the child systems (a child without one ends its branch), the state it reads, the settings it
// writes, the start colour's conversion and the exchange of particle records.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/particles/ParticleSystem.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/SceneFileDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;
using SceneFileDescription::Json;

// Root (a system) holds "Child" (a system, holding "Grandchild", a system) and "Plain" (none,
// holding "UnderPlain", a system). Local ids: game object 10 i + 1, transform + 1, system + 2.
struct Node
{
    const char* name;
    // Index of the parent in kHierarchy, with -1 for the top node; SetUp writes the latter as a
    // transform reference of 0.
    int parent;
    bool withSystem;
};
// The position in this table is the node number that System() and GameObjectID() take, so
// reordering rows changes which system a test talks to.
constexpr Node kHierarchy[] = {
    {"Root", -1, true}, {"Child", 0, true}, {"Grandchild", 1, true}, {"Plain", 0, false}, {"UnderPlain", 3, true},
};
// Bounds both loops in SetUp, so it has to equal the number of rows above; a row past it would not
// be written to the scene.
constexpr int kNodeCount = 5;

// Steps of ten leave room for the three ids of a node. Node 3 gets 31 for the game object and 32
// for the transform, and 33 stays unused because it has no system.
LocalIdentifierInFile GameObjectID(int node) { return 10 * node + 1; }

// Writes the hierarchy to a real scene file, loads it and lets tests drive the loaded systems
// through their script objects. Nothing plays until a test asks for it, and time moves only
// through Frames() or Simulate().
class ParticleSystemScriptTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Each frame lasts exactly a tenth of a second, which lets tests predict a system's time
        // from the number of frames run.
        m_Time->SetFrameTimeStep(0.1f);
        Json description;
        description["types"] = Json::array();
        Json& objects = description["objects"] = Json::array();
        for (int i = 0; i < kNodeCount; ++i)
        {
            const LocalIdentifierInFile id = GameObjectID(i);
            Json components = Json::array({SceneFileDescription::ComponentEntry(4, id + 1)});
            // The same condition decides further down whether the system object is written, so the
            // component list does not name an object that the file lacks.
            if (kHierarchy[i].withSystem)
                components.push_back(SceneFileDescription::ComponentEntry(ParticleSystem::kClassID, id + 2));
            objects.push_back(SceneFileDescription::GameObjectObject(id, kHierarchy[i].name, components));
            // Transforms name each other in both directions, so the children are collected from
            // the parent column. Root gets 12 and 32, the transforms of nodes 1 and 3.
            std::vector<LocalIdentifierInFile> children;
            for (int c = 0; c < kNodeCount; ++c)
                if (kHierarchy[c].parent == i)
                    children.push_back(GameObjectID(c) + 1);
            const int parent = kHierarchy[i].parent;
            objects.push_back(
                SceneFileDescription::TransformObject(id + 1, id, children, parent < 0 ? 0 : GameObjectID(parent) + 1));
            if (!kHierarchy[i].withSystem)
                continue;
            // With playOnAwake off, loading leaves the systems idle and a test sees only the
            // playback it started. The seed is fixed rather than left to vary.
            Json fields = {{"m_GameObject", SceneFileDescription::Reference(id)}, {"playOnAwake", false},
                           {"randomSeed", 5}};
            // At 40 particles a second a frame of 0.1 s emits about four, enough for the particle
            // counts to be above zero after a few frames.
            fields["EmissionModule"]["rate"]["scalar"] = 40;
            objects.push_back(Json{{"localID", id + 2}, {"class", "ParticleSystem"}, {"fields", fields}});
        }
        std::string error;
        // Expansion works on the description in place, so it has to come before the write that
        // stores it.
        ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
        m_Path = m_Folder / "level0";
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, m_Path, error)) << error;
        // Together with a local id this value finds any object of the loaded file; 0 means that
        // the load failed.
        m_FirstID = SceneFileDescription::LoadSceneFile(m_Path);
        ASSERT_NE(m_FirstID, 0);
    }

    void TearDown() override
    {
        // Destroying the root takes the whole hierarchy with it, and it happens while the scene
        // file is still open.
        if (::Object* root = SceneFileDescription::SceneObject(m_FirstID, GameObjectID(0)))
            DestroyObjectImmediate(root, true);
        SceneFileDescription::CloseSceneFile(m_Path);
        // A system left registered here would carry over into the next test.
        EXPECT_EQ(ParticleSystem::GetManagedCount(), 0u);
    }

    // The node must have a system: for node 3 the id asked for was not written to the file. The
    // lookup runs anew on every call, so nothing is cached across a destroy.
    SE::ParticleSystem* System(int node)
    {
        ::Object* engine = SceneFileDescription::SceneObject(m_FirstID, GameObjectID(node) + 2);
        return static_cast<SE::ParticleSystem*>(GetScriptingWrapper(engine));
    }

    // A failed assertion returns from this helper only; the calling test is marked as failed but
    // runs on.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(PlayerLoop());
    }

    // Members are destroyed in reverse order, so the two managers outlive the folder and the path
    // declared below them.
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> m_Calls{kDelayedCallManagerSlot};
    TemporaryFolder m_Folder;
    std::string m_Path;
    InstanceID m_FirstID = 0;
};

SE::ParticleSystem::Particle ScriptParticle(float lifetime, float startLifetime)
{
    // Value initialisation zeroes the fields that are not set below, such as position and
    // velocity.
    SE::ParticleSystem::Particle particle{};
    particle.m_Lifetime = lifetime;
    particle.m_StartLifetime = startLifetime;
    particle.m_Size = 1.0f;
    return particle;
}
}  // namespace

TEST_F(ParticleSystemScriptTest, PlaybackWalksTheChildSystemsUntilAChildHasNone)
{
    SE::ParticleSystem* root = System(0);
    root->Play();
    EXPECT_TRUE(root->get_isPlaying());
    EXPECT_TRUE(System(1)->get_isPlaying());
    EXPECT_TRUE(System(2)->get_isPlaying());
    EXPECT_FALSE(System(4)->get_isPlaying()) << "below a child without a system";

    // The false argument keeps the pause to this one system. The plain call after it still reaches
    // the children, although the root is already paused by then.
    root->Pause(false);
    EXPECT_TRUE(root->get_isPaused());
    EXPECT_FALSE(System(1)->get_isPaused());
    root->Pause();
    EXPECT_TRUE(System(2)->get_isPaused());

    // The component property is the system itself.
    SE::ParticleSystem* same = System(1)->get_transform()->get_particleSystem();
    // Comparing pointers is enough, as both routes have to end at the one script object of that
    // component.
    EXPECT_EQ(same, System(1));
}

// Simulating fast-forwards the system and its child systems and leaves them paused at that
// time; without restart it goes on from where it was.
TEST_F(ParticleSystemScriptTest, SimulateLeavesTheWalkedSystemsPausedAtTheTimeAsked)
{
    SE::ParticleSystem* root = System(0);
    // Starting from a playing system shows that Simulate itself changes the state to paused.
    root->Play();
    ASSERT_TRUE(root->get_isPlaying());
    root->Simulate(1.0f);
    for (int node : {0, 1, 2})
    {
        EXPECT_FALSE(System(node)->get_isPlaying()) << node;
        EXPECT_TRUE(System(node)->get_isPaused()) << node;
        EXPECT_NEAR(System(node)->get_time(), 1.0f, 1e-4f) << node;
    }
    EXPECT_FALSE(System(4)->get_isPaused()) << "below a child without a system";
    EXPECT_GT(root->get_particleCount(), 0);

    // Here neither children nor restart are asked for: the root goes from 1.0 to 1.5 while its
    // child stays at 1.0.
    root->Simulate(0.5f, false, false);
    EXPECT_NEAR(root->get_time(), 1.5f, 1e-4f);
    EXPECT_NEAR(System(1)->get_time(), 1.0f, 1e-4f) << "not walked";
}

TEST_F(ParticleSystemScriptTest, PauseKeepsTheTimeStopLetsParticlesLiveOutAndClearEndsIt)
{
    SE::ParticleSystem* system = System(1);
    system->Play(false);
    Frames(3);
    const float time = system->get_time();
    EXPECT_GT(time, 0.0f);
    system->Pause(false);
    Frames(2);
    // Exact equality is intended, as paused frames must add nothing at all.
    EXPECT_EQ(system->get_time(), time);
    system->Play(false);
    Frames(1);
    // One frame after resuming adds 0.1 to the kept time; a restart would give 0.1 alone.
    EXPECT_NEAR(system->get_time(), time + 0.1f, 1e-5f);

    EXPECT_GT(system->get_particleCount(), 0);
    system->Stop(false);
    Frames(1);
    EXPECT_TRUE(system->get_isPlaying()) << "until the last particle has died";
    // Emission has already been stopped, so removing the remaining particles ends playback at
    // once, without another frame.
    system->Clear(false);
    EXPECT_FALSE(system->get_isPlaying());
    EXPECT_EQ(system->get_particleCount(), 0);
}

TEST_F(ParticleSystemScriptTest, ParticleRecordsCrossFieldForField)
{
    SE::ParticleSystem* system = System(0);
    auto* records = ScriptNewArray<SE::ParticleSystem::Particle>(25);
    // Lifetimes run from 10 to 34, all below the start lifetime of 100, so none is cut and each
    // record can be told from the others.
    for (int32_t i = 0; i < 25; ++i)
        (*records)[i] = ScriptParticle(10.0f + static_cast<float>(i), 100.0f);
    system->SetParticles(records, -1);
    EXPECT_EQ(system->get_particleCount(), 25) << "a negative size takes the whole array";

    auto* few = ScriptNewArray<SE::ParticleSystem::Particle>(10);
    // The shorter array limits the copy to 10 records; the last of them holds 10 + 9 = 19.
    EXPECT_EQ(system->GetParticles(few), 10);
    EXPECT_EQ((*few)[9].get_lifetime(), 19.0f);
    auto* many = ScriptNewArray<SE::ParticleSystem::Particle>(100);
    (*many)[25].m_Lifetime = -7.0f;
    EXPECT_EQ(system->GetParticles(many), 25);
    EXPECT_EQ((*many)[24].get_startLifetime(), 100.0f);
    EXPECT_EQ((*many)[25].m_Lifetime, -7.0f) << "beyond the count the array is untouched";
    EXPECT_EQ(system->GetParticles(nullptr), 0);

    // A lifetime beyond the start lifetime is cut (in the caller's array too); a negative one goes.
    auto* incoming = ScriptNewArray<SE::ParticleSystem::Particle>(3);
    (*incoming)[0] = ScriptParticle(3.0f, 2.0f);
    (*incoming)[1] = ScriptParticle(-1.0f, 2.0f);
    (*incoming)[2] = ScriptParticle(1.0f, 2.0f);
    // Three records are read: the first is cut from 3 to 2, the second is dropped as negative and
    // the third stays, which leaves two.
    system->SetParticles(incoming, 5);
    EXPECT_EQ((*incoming)[0].get_lifetime(), 2.0f);
    EXPECT_EQ(system->get_particleCount(), 2) << "a size beyond the array takes the array";
    // The new set replaces the old one instead of adding to it, so a size of 1 leaves one
    // particle.
    system->SetParticles(incoming, 1);
    EXPECT_EQ(system->get_particleCount(), 1);
    // A null array empties the system whatever size comes with it.
    system->SetParticles(nullptr, 4);
    EXPECT_EQ(system->get_particleCount(), 0);
}

TEST_F(ParticleSystemScriptTest, SettingsReachTheComponentAsGiven)
{
    SE::ParticleSystem* system = System(0);
    // The engine component behind the same script object, used to see what a setter stored without
    // going through a getter.
    auto& engine = *static_cast<ParticleSystem*>(SceneFileDescription::SceneObject(m_FirstID, GameObjectID(0) + 2));
    // Channels are clamped and then rounded to bytes: 1.2 becomes 255, 0.5 becomes 127.5 and so
    // 128, and -1 becomes 0.
    system->set_startColor(SE::Color(1.2f, 0.5f, -1.0f, 1.0f));
    EXPECT_EQ(engine.initialModule.startColor.maxColor, ColorRGBA32(255, 128, 0, 255));
    const SE::Color color = system->get_startColor();
    EXPECT_EQ(color.r, 1.0f);
    // The colour is read back from its byte, so 0.5 returns as 128/255, about 0.502.
    EXPECT_EQ(color.g, 128.0f / 255.0f);
    EXPECT_EQ(color.b, 0.0f);
    EXPECT_FALSE(engine.state->invalidateProcedural) << "the colour leaves procedural playback allowed";

    system->set_startDelay(-2.0f);
    system->set_playbackSpeed(-3.0f);
    EXPECT_EQ(engine.readOnlyState->startDelay, -2.0f) << "not clamped";
    EXPECT_EQ(system->get_playbackSpeed(), -3.0f);
    // The scene description gives no duration, so this is the default.
    EXPECT_EQ(system->get_duration(), 5.0f);
    system->set_emissionRate(-4.0f);
    EXPECT_EQ(engine.emissionModule.rate.scalar, -4.0f);
    EXPECT_TRUE(engine.emissionModule.rate.twoSegmentValid);
    EXPECT_TRUE(engine.state->invalidateProcedural);
    system->set_enableEmission(false);
    EXPECT_FALSE(engine.emissionModule.enabled);
    system->set_gravityModifier(0.5f);
    EXPECT_EQ(engine.initialModule.gravityModifier, 0.5f);

    // Not a number counts as 0 (and an infinite speed or gravity factor too), so playback, emission
    // and positions stay numbers.
    system->set_startDelay(NAN);
    system->set_playbackSpeed(NAN);
    system->set_emissionRate(NAN);
    system->set_gravityModifier(INFINITY);
    EXPECT_EQ(engine.readOnlyState->startDelay, 0.0f);
    EXPECT_EQ(system->get_playbackSpeed(), 0.0f);
    EXPECT_EQ(engine.emissionModule.rate.scalar, 0.0f);
    EXPECT_EQ(engine.initialModule.gravityModifier, 0.0f);
    // Finite negative speeds are kept, as -3 was above, but negative infinity is replaced by 0
    // like the positive one.
    system->set_playbackSpeed(-INFINITY);
    EXPECT_EQ(system->get_playbackSpeed(), 0.0f);
}

TEST_F(ParticleSystemScriptTest, ADestroyedSystemRaisesTheNullReferenceError)
{
    SE::ParticleSystem* system = System(2);
    // Only the component goes; its game object stays for TearDown, and the script object taken
    // above remains usable as a pointer.
    DestroyObjectImmediate(SceneFileDescription::SceneObject(m_FirstID, GameObjectID(2) + 2), false);
    // rfind from position 0 compared with 0 is a prefix test, so the rest of the message is left
    // open.
    EXPECT_EQ(RaisedBy([&] { system->get_isPlaying(); }).rfind("System.NullReferenceException", 0), 0u);
    EXPECT_EQ(RaisedBy([&] { system->Play(); }).rfind("System.NullReferenceException", 0), 0u);
}
}
