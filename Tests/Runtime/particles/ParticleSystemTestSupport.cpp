/*
 * Turns a list of scene entries into a serialized scene file, loads it and runs frames over the
 * loaded systems. Load numbers the objects of an entry by its index, describes them in JSON,
 * writes the file, and finds the systems again by the same local ids. The loads gather in
 * m_Scenes: TearDown goes through the whole list, while GameObjectOf and TransformOf look only at
 * the latest load. SetUp puts a recording device in place of the graphics device, and TearDown
 * restores the former one after the systems are gone. Collision messages go into one log shared by
 * the tests, which SetUp empties.
 */
#include "Tests/Runtime/particles/ParticleSystemTestSupport.h"

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace particle_tests
{
namespace
{
// Local ids: three per entry (game object, transform, particle system).
LocalIdentifierInFile GameObjectID(size_t entry) { return static_cast<LocalIdentifierInFile>(3 * entry + 1); }
// Entry 0 holds ids 1, 2 and 3, entry 1 holds 4, 5 and 6. Id 0 is not given out, so Load can write
// it as the father of a root.
LocalIdentifierInFile TransformID(size_t entry) { return static_cast<LocalIdentifierInFile>(3 * entry + 2); }
}  // namespace

// The id is reserved even for an entry without a system, so leaving one out does not shift the ids
// of the entries after it.
LocalIdentifierInFile SystemID(size_t entry)
{
    return static_cast<LocalIdentifierInFile>(3 * entry + 3);
}

// The id follows from the index alone, so an entry can refer to a system that comes later in the
// list or is not written yet.
Json SystemReference(size_t entry)
{
    return SceneFileDescription::Reference(SystemID(entry));
}

std::vector<std::string>& CollisionLog()
{
    // The log is made on first use and outlives the single test, which is why SetUp has to clear
    // it.
    static std::vector<std::string> log;
    return log;
}

void ParticleCollisionProbe::OnParticleCollision(RevazErevav::GameObject* other)
{
    ::GameObject* self = static_cast<::ScriptBehaviour*>(m_DarevRuntimeReferenceData.cachedPtr)->GetGameObject();
    ::GameObject* hit = ScriptingObjectToObject<::GameObject>(other);
    CollisionLog().push_back(std::string(self->GetName()) + " " + (hit != nullptr ? hit->GetName() : "none"));
}

// Levels of the path that do not exist yet are created on the way down, so this works on an empty
// Json too. Fields beside the path are kept.
void SetStoredField(Json& fields, std::initializer_list<const char*> path, Json value)
{
    Json* node = &fields;
    for (auto it = path.begin(); it != path.end(); ++it)
    {
        if (it + 1 == path.end())
            (*node)[*it] = std::move(value);
        else
            node = &(*node)[*it];
    }
}

void ParticleSystemTest::SetUp()
{
    ScriptBehaviourTest::SetUp();
    CollisionLog().clear();
    m_PreviousDevice = GetGfxDevicePointer();
    SetGfxDevice(&m_Device);
}

void ParticleSystemTest::TearDown()
{
    // Jobs may still be working on the particles, so they are waited for before any system is
    // destroyed.
    ParticleSystem::SyncJobs();
    for (const LoadedScene& scene : m_Scenes)
    {
        std::vector<Object*> roots;
        // Only root game objects were noted by Load; children are expected to go with their
        // parents.
        for (LocalIdentifierInFile root : scene.roots)
            roots.push_back(SceneFileDescription::SceneObject(scene.firstID, root));
        SceneFileDescription::DestroySceneObjects(roots);
        // The first ID stays 0 if the load failed, and then there is no open file to close.
        if (scene.firstID != 0)
            SceneFileDescription::CloseSceneFile(scene.path);
    }
    EXPECT_EQ(ParticleSystem::GetManagedCount(), 0u) << "every system left the update list";
    ScriptBehaviourTest::TearDown();
    SetGfxDevice(m_PreviousDevice);
}

std::vector<ParticleSystem*> ParticleSystemTest::Load(const std::vector<SceneEntry>& entries)
{
    // The scene is listed before anything can fail, so TearDown knows of it in any case. The
    // reference holds because nothing else is added to m_Scenes during this call.
    LoadedScene& scene = m_Scenes.emplace_back();
    // The size already counts the new scene, so the files are level1, level2 and so on, without
    // repeats within one test.
    scene.path = m_Folder / ("level" + std::to_string(m_Scenes.size()));
    Json description;
    description["types"] = Json::array();
    Json& objects = description["objects"] = Json::array();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const SceneEntry& entry = entries[i];
        Json components = Json::array({SceneFileDescription::ComponentEntry(4, TransformID(i))});
        if (entry.withSystem)
            components.push_back(SceneFileDescription::ComponentEntry(ParticleSystem::kClassID, SystemID(i)));
        Json gameObject = SceneFileDescription::GameObjectObject(GameObjectID(i), entry.name.c_str(), components);
        gameObject["fields"]["m_IsActive"] = entry.active;
        objects.push_back(gameObject);
        // The whole list is searched for children, so a parent may stand before or after them.
        std::vector<LocalIdentifierInFile> children;
        for (size_t c = 0; c < entries.size(); ++c)
            if (entries[c].parent == static_cast<int>(i))
                children.push_back(TransformID(c));
        const LocalIdentifierInFile father = entry.parent < 0 ? 0 : TransformID(static_cast<size_t>(entry.parent));
        objects.push_back(SceneFileDescription::TransformObject(TransformID(i), GameObjectID(i), children, father,
                                                                entry.rotation, entry.position));
        if (entry.withSystem)
        {
            Json fields = entry.fields;
            if (!fields.contains("randomSeed"))
                fields["randomSeed"] = 1;
            fields["m_GameObject"] = SceneFileDescription::Reference(GameObjectID(i));
            objects.push_back(Json{{"localID", SystemID(i)}, {"class", "ParticleSystem"}, {"fields", fields}});
        }
        if (entry.parent < 0)
            scene.roots.push_back(GameObjectID(i));
    }
    std::string error;
    // EXPECT is used because ASSERT returns without a value, which a function with a result does
    // not allow.
    EXPECT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    EXPECT_TRUE(SerializedTools::WriteSerializedFile(description, scene.path, error)) << error;
    scene.firstID = SceneFileDescription::LoadSceneFile(scene.path);
    EXPECT_NE(scene.firstID, 0);
    std::vector<ParticleSystem*> systems;
    // An entry without a system still takes a place in the result, so indexes match the entries.
    // The dynamic_cast makes an object of another class null as well.
    for (size_t i = 0; i < entries.size(); ++i)
        systems.push_back(entries[i].withSystem ? dynamic_cast<ParticleSystem*>(
                                                      SceneFileDescription::SceneObject(scene.firstID, SystemID(i)))
                                                : nullptr);
    return systems;
}

ParticleSystem& ParticleSystemTest::LoadOne(Json fields)
{
    SceneEntry entry;
    entry.fields = std::move(fields);
    ParticleSystem* system = Load({entry}).at(0);
    EXPECT_NE(system, nullptr);
    return *system;
}

GameObject& ParticleSystemTest::GameObjectOf(size_t entry)
{
    return *static_cast<GameObject*>(SceneFileDescription::SceneObject(m_Scenes.back().firstID, GameObjectID(entry)));
}

Transform& ParticleSystemTest::TransformOf(size_t entry)
{
    return *static_cast<Transform*>(SceneFileDescription::SceneObject(m_Scenes.back().firstID, TransformID(entry)));
}

void ParticleSystemTest::RunFrames(int count, float step)
{
    m_Time->SetFrameTimeStep(step);
    // A failed ASSERT leaves only this function, so the calling test goes on after it.
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(PlayerLoop());
}
}

using namespace particle_tests;

SCRIPT_MEMBERS(ParticleCollisionProbe)
{
    SCRIPT_METHOD(OnParticleCollision);
}
