/*
 * Sets up and takes down the world the 2D physics tests run in, and turns short scene descriptions
 * into loaded objects. SetUp saves the process-wide state, puts test settings in the manager slot
 * and runs the first frames; TearDown undoes this once the scene objects are gone. LoadScene
 * expands each description into a game object, a transform and components, writes them to a file,
 * loads it and records instance ids by name. Find and the lookups built on it go through those
 * ids, not through stored pointers.
 */
#include "Tests/Runtime/physics2d/Physics2DSceneTest.h"

#include <cmath>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/physics2d/Physics2DManager.h"
#include "Runtime/physics2d/Physics2DSettings.h"
#include "Runtime/physics2d/box2d/Box2DWorld.h"
#include "Runtime/player/InternalCallList.h"
#include "Runtime/player/PlayerLoop.h"
#include "Tests/Runtime/settings/WrittenDataFile.h"
#include "Tests/Support/SceneFileDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace Physics2DTests
{
namespace
{
// SetUp gives this to the time manager and Step advances the clock by the same amount, which is
// what pairs one frame with one fixed step.
constexpr double kFixedStep = 0.02;

// A missing value arrives as something other than an array and gets the fallback on each axis: 0
// for a position, 1 for a scale. An array needs at least two numbers; with just two, z is 0 and
// not the fallback.
Json Vector3Value(const Json& values, float fallback)
{
    if (!values.is_array())
        return Json{{"x", fallback}, {"y", fallback}, {"z", fallback}};
    return Json{{"x", values.at(0)}, {"y", values.at(1)}, {"z", values.size() > 2 ? values.at(2) : Json(0.0)}};
}

Json ZRotation(double degrees)
{
    // A quaternion takes half the angle, in radians, hence 360 and not 180. For 90 degrees, half
    // is 0.7854, and z and w are both about 0.7071.
    const double half = degrees * 3.14159265358979323846 / 360.0;
    return Json{{"x", 0.0}, {"y", 0.0}, {"z", std::sin(half)}, {"w", std::cos(half)}};
}
}

Physics2DSceneTest::Physics2DSceneTest() = default;
// Defined here and not in the header, where WrittenDataFile is only declared: destroying the
// unique_ptr to it needs the complete type.
Physics2DSceneTest::~Physics2DSceneTest() = default;

void Physics2DSceneTest::SetUp()
{
    ScriptBehaviourTest::SetUp();
    // Scripts reach the engine through the player's internal calls, registered once for the
    // program as the player does at start.
    static const bool registered = [] {
        RegisterInternalCallList();
        return true;
    }();
    (void)registered;
    ASSERT_NE(GetPhysics2DWorld(), nullptr);
    // Tuning, gravity and the settings slot are read before LoadSettings, so that TearDown
    // restores the values from before the test.
    m_SavedTuning = GetBox2DTuning();
    m_SavedGravity = GetPhysics2DWorld()->GetGravity();
    m_PreviousDevice = GetGfxDevicePointer();
    SetGfxDevice(&m_Device);
    // LoadSettings begins by putting this pointer back in the slot, so it must be known before the
    // first call.
    m_PreviousSettings = GetManagerFromContext(kPhysics2DSettingsSlot);
    m_Time->SetFixedTimestep(static_cast<float>(kFixedStep));
    m_Time->ResetTime();
    LoadSettings();
    // The two frames after a time reset move by fixed amounts; later ones follow the clock.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(PlayerLoop());
    // Drops what the start-up frames logged, so the first TakeConsole of a test returns that
    // test's own lines.
    m_Console.Clear();
}

void Physics2DSceneTest::TearDown()
{
    // Looking each id up again passes over objects already gone, such as one the test destroyed
    // itself.
    for (const auto& [name, instanceID] : m_SceneObjects)
        if (Object* object = FindObjectInMap(instanceID))
            DestroyObjectImmediate(object, true);
    m_SceneObjects.clear();
    for (const std::string& path : m_ScenePaths)
        SceneFileDescription::CloseSceneFile(path);
    ScriptBehaviourTest::TearDown();
    // The slot must let go of the test's settings before the file they were loaded from is dropped
    // on the next line.
    SetManagerInContext(kPhysics2DSettingsSlot, m_PreviousSettings);
    m_SettingsFile.reset();
    SetBox2DTuning(m_SavedTuning);
    if (Box2DWorld* world = GetPhysics2DWorld())
        world->SetGravity(m_SavedGravity);
    SetGfxDevice(m_PreviousDevice);
}

void Physics2DSceneTest::LoadSettings(const Json& fields)
{
    // A test may call this again after SetUp, so the slot first returns to the earlier settings
    // and then the old file goes. If a later check fails, the slot still holds those earlier
    // settings.
    SetManagerInContext(kPhysics2DSettingsSlot, m_PreviousSettings);
    m_SettingsFile.reset();
    Json description{{"types", Json::array()},
                     {"objects", Json::array({Json{{"localID", 1}, {"class", "Physics2DSettings"}, {"fields", fields}}})}};
    std::string error;
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    m_SettingsFile = std::make_unique<WrittenDataFile>(description, "physics2DSettings");
    // Local id 1 is the one given to the settings object in the description above.
    auto* settings = m_SettingsFile->Load<Physics2DSettings>(1);
    ASSERT_NE(settings, nullptr);
    SetManagerInContext(kPhysics2DSettingsSlot, settings);
}

Physics2DSettings& Physics2DSceneTest::Settings()
{
    return *GetPhysics2DSettings();
}

void Physics2DSceneTest::LoadScene(const Json& objects)
{
    using SceneFileDescription::Reference;
    // Local ids by object: the game object at 100 (k + 1), its transform next, then its components.
    std::map<std::string, LocalIdentifierInFile> transformIDs;
    // Ids for the whole scene are worked out first, because an object may name a parent or have
    // children that come later in the list. The first object gets 100, its transform 101 and its
    // components 102 onwards; the second starts at 200, so one object has room for 98 components.
    for (size_t k = 0; k < objects.size(); ++k)
        transformIDs[objects[k]["name"].get<std::string>()] = static_cast<LocalIdentifierInFile>(100 * (k + 1) + 1);

    Json written = Json::array();
    for (size_t k = 0; k < objects.size(); ++k)
    {
        const Json& object = objects[k];
        const std::string name = object["name"].get<std::string>();
        const auto gameObjectID = static_cast<LocalIdentifierInFile>(100 * (k + 1));
        const LocalIdentifierInFile transformID = gameObjectID + 1;
        Json components = Json::array({SceneFileDescription::ComponentEntry(Transform::kClassID, transformID)});
        const Json componentList = object.value("components", Json::array());
        for (size_t c = 0; c < componentList.size(); ++c)
        {
            const std::string className = componentList[c]["class"].get<std::string>();
            const LocalIdentifierInFile componentID = transformID + 1 + static_cast<LocalIdentifierInFile>(c);
            components.push_back(SceneFileDescription::ComponentEntry(ClassNameToID(className), componentID));
            Json fields = componentList[c].value("fields", Json::object());
            // Set after the described fields are copied, so it wins over them. The link runs both
            // ways: the game object lists the component, and the component names its game object.
            fields["m_GameObject"] = Reference(gameObjectID);
            written.push_back(Json{{"localID", componentID}, {"class", className}, {"fields", fields}});
        }
        written.push_back(Json{{"localID", gameObjectID},
                               {"class", "GameObject"},
                               {"fields",
                                {{"m_Component", components},
                                 {"m_Layer", object.value("layer", 0)},
                                 {"m_Name", name},
                                 {"m_IsActive", object.value("active", true)}}}});
        // Children are found by their "parent" key, so this list and each child's m_Father come
        // from the same key and agree.
        Json children = Json::array();
        for (const Json& other : objects)
            if (other.value("parent", std::string()) == name)
                children.push_back(Reference(transformIDs[other["name"].get<std::string>()]));
        // Without a parent the father reference is 0, a root. The name is looked up among this
        // call's objects, so parent and child must be described together.
        const std::string parent = object.value("parent", std::string());
        written.push_back(Json{{"localID", transformID},
                               {"class", "Transform"},
                               {"fields",
                                {{"m_GameObject", Reference(gameObjectID)},
                                 {"m_LocalRotation", ZRotation(object.value("angle", 0.0))},
                                 {"m_LocalPosition", Vector3Value(object.value("position", Json()), 0.0f)},
                                 {"m_LocalScale", Vector3Value(object.value("scale", Json()), 1.0f)},
                                 {"m_Children", children},
                                 {"m_Father", Reference(parent.empty() ? 0 : transformIDs[parent])}}}});
    }
    Json description{{"types", Json::array()}, {"objects", written}};
    std::string error;
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    // Numbered by the scenes already written, "scene0" then "scene1", so a later scene does not
    // overwrite a file still in use.
    const std::string path = m_Folder / ("scene" + std::to_string(m_ScenePaths.size()));
    ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, path, error)) << error;
    // Recorded before loading, so TearDown closes the path even when a check below fails.
    m_ScenePaths.push_back(path);
    const InstanceID firstID = SceneFileDescription::LoadSceneFile(path);
    ASSERT_NE(firstID, 0);
    for (size_t k = 0; k < objects.size(); ++k)
    {
        Object* gameObject = SceneFileDescription::SceneObject(firstID, static_cast<LocalIdentifierInFile>(100 * (k + 1)));
        ASSERT_NE(gameObject, nullptr) << objects[k]["name"];
        // Names should be unique across the scenes of one test: the map keeps one id for each
        // name, and both Find and TearDown go by it.
        m_SceneObjects[objects[k]["name"].get<std::string>()] = gameObject->GetInstanceID();
    }
}

GameObject& Physics2DSceneTest::Find(const std::string& name)
{
    auto found = m_SceneObjects.find(name);
    Object* object = found != m_SceneObjects.end() ? FindObjectInMap(found->second) : nullptr;
    EXPECT_NE(object, nullptr) << name;
    // The cast holds because LoadScene stores the ids of game objects and no others.
    return *static_cast<GameObject*>(object);
}

Transform& Physics2DSceneTest::TransformOf(const std::string& name)
{
    return *static_cast<Transform*>(Find(name).GetTransformComponent());
}

void Physics2DSceneTest::Step(int fixedSteps)
{
    for (int i = 0; i < fixedSteps; ++i)
    {
        // The clock moves before the frame runs, so the loop finds one fixed step of new time.
        m_Clock.Advance(kFixedStep);
        ASSERT_TRUE(PlayerLoop());
    }
}

std::string Physics2DSceneTest::TakeConsole()
{
    std::string text = m_Console.Text();
    m_Console.Clear();
    return text;
}
}
