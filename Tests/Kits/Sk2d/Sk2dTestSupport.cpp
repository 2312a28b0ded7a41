/*
 * Gives the sprite kit's tests a controlled engine: time comes from a clock the test moves,
 * drawing goes to a recording device and console lines go into a list. SetUp installs these
 * replacements, the New... helpers build objects and note their ids, RunFrame moves the clock and
 * runs one player loop, and TearDown destroys what was made before it puts the engine's own device
 * and clock back. The clock and the console list are shared by the tests in the process, so SetUp
 * resets both.
 */
#include "Tests/Kits/Sk2d/Sk2dTestSupport.h"

#include <algorithm>

#include "Kits/Sk2d/TileMap/BuilderUtil.h"
#include "ScriptEngine/TypedLookups.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/time/TimeSinceStartup.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/player/EngineLifecycle.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Tests/Support/KitTestEnvironment.h"

namespace SE = RevazErevav;

namespace Sk2dTests
{
namespace
{
struct ConsoleLine
{
    bool error;
    std::string text;
};
// Kept outside the fixture because the hook that fills it is a plain function without access to a
// test object.
std::vector<ConsoleLine> s_Console;

struct TestClock
{
    double now = 0.0;
    float frameTime = 0.1f;
};
TestClock s_Clock;

double TestClockNow()
{
    return s_Clock.now;
}

// A line counts as an error when either the 0x100 bit or a kLogError bit is set. Other lines are
// kept too, but Errors() leaves them out.
void RecordConsole(const std::string& message, std::string&, std::string&, int, std::string&, int&, LogMode mode, int)
{
    s_Console.push_back({(mode & 0x100) != 0 || (mode & kLogError) != 0, message});
}


// The variable exists for its initializer, which registers the environment before main runs the
// tests. GoogleTest takes ownership of the object, so it must not be deleted here.
testing::Environment* const gSk2dEnvironment =
    testing::AddGlobalTestEnvironment(new KitTestEnvironment(kSk2dAssemblyName, true));
}

ScriptString* Text(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

std::string UTF8(const ScriptString* text)
{
    return text != nullptr ? ScriptRuntime::StringToUTF8(text) : std::string();
}

sk2dSpriteDefinition* QuadDefinition(const char* name, float x0, float y0, float x1, float y1)
{
    auto* definition = ScriptNew<sk2dSpriteDefinition>();
    definition->name = Text(name);
    // The corners go lower left, lower right, upper left, upper right. The texture coordinates
    // below use the same order and must be changed together with it.
    definition->positions = ScriptNewArray<SE::Vector3>(4);
    (*definition->positions)[0] = SE::Vector3(x0, y0, 0.0f);
    (*definition->positions)[1] = SE::Vector3(x1, y0, 0.0f);
    (*definition->positions)[2] = SE::Vector3(x0, y1, 0.0f);
    (*definition->positions)[3] = SE::Vector3(x1, y1, 0.0f);
    definition->uvs = ScriptNewArray<SE::Vector2>(4);
    (*definition->uvs)[0] = SE::Vector2(0.0f, 0.0f);
    (*definition->uvs)[1] = SE::Vector2(1.0f, 0.0f);
    (*definition->uvs)[2] = SE::Vector2(0.0f, 1.0f);
    (*definition->uvs)[3] = SE::Vector2(1.0f, 1.0f);
    // Bounds are stored as centre and size, not as minimum and maximum: a quad from (0, 0) to (2,
    // 1) gives (1, 0.5) and (2, 1). The two bounds arrays are filled without being allocated here,
    // so they must come from the definition's constructor.
    const SE::Vector3 center((x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0.0f);
    const SE::Vector3 size(x1 - x0, y1 - y0, 0.0f);
    (*definition->boundsData)[0] = center;
    (*definition->boundsData)[1] = size;
    (*definition->untrimmedBoundsData)[0] = center;
    (*definition->untrimmedBoundsData)[1] = size;
    return definition;
}

void Sk2dTest::SetUp()
{
    s_Console.clear();
    // The clock is back at 0 s before the time manager is reset, and it stands still during both
    // updates, so the first RunFrame is the first to move it.
    s_Clock = TestClock();
    SetTimeSinceStartupFunction(&TestClockNow);
    TimeManager& time = GetTimeManager();
    time.ResetTime();
    time.Update();
    time.Update();
    m_PreviousDevice = GetGfxDevicePointer();
    SetGfxDevice(&m_Device);
    SetStackTraceHook(&RecordConsole);
    // TearDown looks ids up in this list with std::binary_search, so they must be in ascending
    // order.
    FindObjectsOfClassID(::Mesh::kClassID, &m_MeshesBefore, true);
}

void Sk2dTest::TearDown()
{
    // Ids are kept instead of pointers because a test may already have destroyed an object; such
    // an id finds nothing in the map and is skipped.
    for (int32_t id : m_ObjectIDs)
        if (Object* object = FindObjectInMap(id))
            DestroyObjectImmediate(object, false);
    m_ObjectIDs.clear();
    // Builds make their chunk and collider meshes as assets, which outlive the game objects.
    std::vector<int32_t> meshes;
    FindObjectsOfClassID(::Mesh::kClassID, &meshes, true);
    for (InstanceID mesh : meshes)
        if (!std::binary_search(m_MeshesBefore.begin(), m_MeshesBefore.end(), mesh))
            DestroyObjectByInstanceID(mesh);
    m_MeshesBefore.clear();
    // The kit's process-wide state as a test found it: the resource table's asset, the current
    // platform, the builders' scratch lists, the global pause.
    if (SE::Object::op_Implicit(sk2dSystem::s_Instance))
        SE::Object::DestroyImmediate(sk2dSystem::s_Instance);
    // Cleared in both cases, since the pointer can still be set when the object behind it is
    // already destroyed.
    sk2dSystem::s_Instance = nullptr;
    sk2dSystem::s_CurrentPlatform = nullptr;
    BuilderUtil::TilePrefabsX = nullptr;
    BuilderUtil::TilePrefabsY = nullptr;
    BuilderUtil::TilePrefabsLayer = nullptr;
    BuilderUtil::TilePrefabsInstance = nullptr;
    sk2dSpriteAnimator::set_g_Paused(false);
    SetStackTraceHook(nullptr);
    // m_Device is a member of the fixture and dies with it, so the engine must stop using it here,
    // after the objects and meshes are gone.
    SetGfxDevice(m_PreviousDevice);
    GetTimeManager().ResetTime();
    SetTimeSinceStartupFunction(nullptr);
    s_Console.clear();
}

SE::GameObject* Sk2dTest::NewGameObject(const char* name)
{
    auto* gameObject = ScriptNew<SE::GameObject>(Text(name));
    m_ObjectIDs.push_back(gameObject->GetInstanceID());
    return gameObject;
}

SE::Material* Sk2dTest::NewMaterial()
{
    // Without a shader: these tests look at which material is used, not at pixels.
    auto* material = static_cast<SE::Material*>(GetScriptingWrapper(Darev::CreateMaterialObject(kAwakeInstantiated)));
    m_ObjectIDs.push_back(material->GetInstanceID());
    return material;
}

sk2dSpriteCollectionData* Sk2dTest::NewCollection(int32_t count)
{
    SE::GameObject* holder = NewGameObject("Collection");
    auto* collection = holder->AddComponent<sk2dSpriteCollectionData>();
    collection->spriteCollectionName = Text("Test Collection");
    SE::Material* material = NewMaterial();
    collection->materials = ScriptNewArray<SE::Material*>(1);
    (*collection->materials)[0] = material;
    collection->spriteDefinitions = ScriptNewArray<sk2dSpriteDefinition*>(count);
    for (int32_t i = 0; i < count; ++i)
    {
        std::string name = "s" + std::to_string(i);
        sk2dSpriteDefinition* definition = QuadDefinition(name.c_str(), -0.5f, -0.5f, 0.5f, 0.5f);
        definition->material = material;
        (*collection->spriteDefinitions)[i] = definition;
    }
    return collection;
}

sk2dSprite* Sk2dTest::NewSprite(sk2dSpriteCollectionData* collection, const char* name)
{
    SE::GameObject* gameObject = NewGameObject(name);
    gameObject->AddComponent<SE::MeshFilter>();
    gameObject->AddComponent<SE::MeshRenderer>();
    return sk2dSprite::AddComponent(gameObject, collection, 0);
}

void Sk2dTest::RunFrame()
{
    // The clock moves before the loop runs, so this frame already sees the new time.
    s_Clock.now += s_Clock.frameTime;
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(PlayerLoop());
}

void Sk2dTest::SetFrameTime(float seconds)
{
    s_Clock.frameTime = seconds;
}

std::vector<std::string> Sk2dTest::Errors() const
{
    std::vector<std::string> errors;
    for (const ConsoleLine& line : s_Console)
        if (line.error)
            errors.push_back(line.text);
    return errors;
}

void Sk2dTest::ClearConsole()
{
    s_Console.clear();
}
}
