// The fixture of the particle system tests: systems stored in a scene file by the serialized-file
// writer (so every read and clamp runs) and loaded the way a level is, frames through the player
// loop on an exact frame step, and a script probe that logs the collision messages it receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/particles/ParticleSystem.h"
#include "Runtime/player/PlayerLoop.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Support/SceneFileDescription.h"

namespace particle_tests
{
using SceneFileDescription::Json;

// What the collision probes received, in order: "<receiver> <other>".
std::vector<std::string>& CollisionLog();

class ParticleCollisionProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ParticleCollisionProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "ParticleTests",
                 "ParticleCollisionProbe")
public:
    void OnParticleCollision(RevazErevav::GameObject* other);
};

// One game object of a test scene: its name, the stored fields of its particle system laid over
// the class's defaults (none when withSystem is false), its place and its parent (an index into
// the scene's list, -1 for a root). Systems are seeded with 1 unless the fields say otherwise, so
// loading them leaves the process-wide seed counter alone.
struct SceneEntry
{
    std::string name = "System";
    Json fields = Json::object();
    Json position = SceneFileDescription::Vector3Value(0, 0, 0);
    Json rotation = SceneFileDescription::IdentityRotation();
    int parent = -1;
    bool active = true;
    bool withSystem = true;
};

// The local id of an entry's particle system, and a stored reference to it (for the fields of
// another entry in the same scene).
LocalIdentifierInFile SystemID(size_t entry);
Json SystemReference(size_t entry);

// A stored field of the particle system by its path: {"InitialModule", "startLifetime", "scalar"}.
void SetStoredField(Json& fields, std::initializer_list<const char*> path, Json value);

class ParticleSystemTest : public BehaviourTests::ScriptBehaviourTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes and loads the scene (each load a file of its own); the systems in entry order (null
    // for entries without one). What every load brought is destroyed at the end of the test.
    std::vector<ParticleSystem*> Load(const std::vector<SceneEntry>& entries);
    // One system at the origin with these stored fields.
    ParticleSystem& LoadOne(Json fields = Json::object());
    // The objects of the latest load.
    GameObject& GameObjectOf(size_t entry);
    Transform& TransformOf(size_t entry);
    // Frames through the player loop, each exactly `step` seconds long.
    void RunFrames(int count, float step);

    RecordingGfxDevice m_Device;
    TemporaryFolder m_Folder;

private:
    struct LoadedScene
    {
        std::string path;
        InstanceID firstID = 0;
        std::vector<LocalIdentifierInFile> roots;
    };
    std::vector<LoadedScene> m_Scenes;
    GfxDevice* m_PreviousDevice = nullptr;
};
}
