#include "Tests/Runtime/scripting/callsweep/CallSweepFixture.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "Platform/ScriptRuntime/InternalCalls/TerrainCalls.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/process/ProcessServices.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/imgui/gui/GUIState.h"
#include "Runtime/player/InternalCallList.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/player/PreloadManager.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/shaders/runtime/ShaderState.h"
#include "Runtime/terrain/Heightmap.h"
#include "Runtime/terrain/TerrainData.h"
#include "Runtime/terrain/TreeDatabase.h"
#include "Runtime/text/TextMeshGenerator.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"

namespace CallSweep
{
namespace
{
constexpr int32_t kLongArrayLength = 65537; // past every 16-bit count
constexpr size_t kLongStringLength = 1 << 20;
constexpr int32_t kValidArrayLength = 3;

// The component or asset class to make for a class a call names: an abstract one (Collider,
// Renderer) by its first concrete class.
ClassID ConcreteClassFor(ClassID classID)
{
    const ClassRecord* record = GetRegisteredClass(classID);
    if (record == nullptr || !record->isAbstract)
        return classID;
    std::vector<ClassID> derived;
    FindDerivedClassIDs(classID, derived, true);
    for (const ClassID candidate : derived)
    {
        if (candidate != ScriptBehaviour::kClassID)
            return candidate;
    }
    return derived.empty() ? -1 : derived.front();
}
}

namespace
{
// A terrain data with something to work on: one tree prototype, so trees can be added and
// removed, and the smallest heightmap (17 x 17 samples, a slope over 10 x 5 x 10), so heights
// can be sampled and trees seated.
void GiveTreesAndHeights(TerrainData& terrainData)
{
    terrainData.GetTreeDatabase().GetTreePrototypes().emplace_back();
    Heightmap& heightmap = terrainData.GetHeightmap();
    constexpr int kSide = 17;
    std::vector<int16_t> heights(kSide * kSide);
    for (int x = 0; x < kSide; ++x)
    {
        for (int y = 0; y < kSide; ++y)
            heights[y + x * kSide] = static_cast<int16_t>(x * 1000);
    }
    heightmap.SetScale(Vector3f(10.0f / (kSide - 1), 5.0f, 10.0f / (kSide - 1)));
    heightmap.SetHeights(0, heights);
}

// A script object that owns an engine record (a leaderboard, a style) frees it in Dispose, as its
// finalizer would once the collector found it unreachable.
void DisposeScriptObject(ScriptObject* object)
{
    const ScriptingMethodHandle dispose =
        ScriptingFindMethodByName(ScriptRuntime::ObjectGetClass(object), "Dispose", 0);
    if (dispose.IsEmpty())
        return;
    ScriptObject* exception = nullptr;
    try
    {
        ScriptRuntime::Invoke(dispose.method, object, nullptr, &exception);
    }
    catch (const ScriptThrownException&)
    {
    }
}
}

ScriptClass* FindScriptClassByFullName(const std::string& fullName)
{
    const size_t dot = fullName.rfind('.');
    if (dot == std::string::npos)
        return ScriptingFindClass("", "", fullName.c_str());
    return ScriptingFindClass("", fullName.substr(0, dot).c_str(), fullName.substr(dot + 1).c_str());
}

void Fixture::SetUp()
{
    PhysicsSceneTest::SetUp();
    // The script side reaches the engine through the player's internal calls, registered once
    // for the program as the player does at start.
    static const bool registered = [] {
        RegisterInternalCallList();
        return true;
    }();
    (void)registered;
    // Every manager the player has, made fresh where the test program has none, put back at the end.
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
    {
        const ClassID classID = GetManagerContext().m_ManagerClassIDs[slot];
        if (GetManagerFromContext(slot) != nullptr || classID < 0)
            continue;
        Object* manager = CreateObjectOfClass(classID, 0, kMemManager, kCreateObjectDefault);
        if (manager == nullptr)
            continue;
        manager->Reset();
        SetManagerInContext(slot, manager);
        manager->AwakeFromLoad(kAwakeDefault);
        m_MadeManagers.push_back(slot);
    }
    // Process-wide values the calls set, put back at the end.
    m_SavedCopyBuffer = GetCopyBuffer();
    m_SavedTargetFrameRate = GetTargetFrameRate();
    m_SavedFogMode = ShaderLab::GetGlobalFogMode();
    m_HadPreloadManager = GetPreloadManagerPtr() != nullptr;
    // What the calls make (clones, instanced materials, clips) goes with the sweep.
    FindObjectsOfClassID(Object::kClassID, &m_ObjectsBefore, true);
    // The screen, as the player makes it at start, with a size of its own.
    m_SavedScreen = GetScreenState();
    if (GetScreenManagerPtr() == nullptr)
    {
        CreateScreenManager();
        m_MadeScreenManager = true;
    }
    GetScreenState().currentWidth = 320;
    GetScreenState().currentHeight = 240;
    // The immediate-mode GUI's state, which the player makes at start.
    if (GetGUIStatePointer() == nullptr)
    {
        CreateGUIState();
        m_MadeGUIState = true;
    }
    // The event the immediate-mode GUI reads, put back after each call that binds another.
    m_SavedCurrentEvent = &GetGUIState().GetCurrentEvent();
    GameObject& camera = MakeGameObject("Main Camera");
    camera.SetTag(kMainCameraTag);
    std::string error;
    AddComponent(camera, ClassNameToID("Camera"), nullptr, &error);
    ASSERT_EQ(error, "");
    m_EngineObjects.push_back(camera.GetInstanceID());
    const std::string longText(kLongStringLength, 'x');
    m_LongString = static_cast<ScriptString*>(Pin(reinterpret_cast<ScriptObject*>(
        ScriptRuntime::StringNewUTF8WithLength(longText.data(), longText.size()))));
}

void Fixture::TearDown()
{
    ReleaseHandles();
    // The level and bundle calls queue loads in a preload manager they make.
    if (!m_HadPreloadManager)
        DestroyPreloadManager();
    for (const InstanceID instanceID : m_EngineObjects)
    {
        if (Object* object = FindObjectInMap(instanceID))
        {
            if (auto* component = dynamic_cast<Component*>(object))
                object = component->GetGameObject();
            if (object != nullptr)
                DestroyObjectImmediate(object, true);
        }
    }
    std::vector<InstanceID> after;
    FindObjectsOfClassID(Object::kClassID, &after, true);
    std::vector<InstanceID> made;
    std::set_difference(after.begin(), after.end(), m_ObjectsBefore.begin(), m_ObjectsBefore.end(),
                        std::back_inserter(made));
    for (const InstanceID instanceID : made)
    {
        // Destroying a game object takes its components along.
        if (auto* gameObject = dynamic_cast<GameObject*>(FindObjectInMap(instanceID)))
            DestroyObjectImmediate(gameObject, true);
    }
    for (const InstanceID instanceID : made)
        DestroyObjectByInstanceID(instanceID);
    for (const auto& [name, made] : m_Objects)
    {
        if (made.engineObject == 0 && made.object != nullptr)
            DisposeScriptObject(made.object);
    }
    for (ScriptObject* object : m_Renewed)
        DisposeScriptObject(object);
    for (const ScriptGCHandle pin : m_Pins)
        ScriptRuntime::GCHandleFree(pin);
    // The text calls lay out texts in the generators' shared cache.
    TextMeshGenerator::Flush();
    PhysicsSceneTest::TearDown();
    for (const auto& [address, value] : m_SavedStatics)
        *address = value;
    if (m_MadeGUIState)
        DestroyGUIState();
    if (m_MadeScreenManager)
        ReleaseScreenManager();
    GetScreenState() = m_SavedScreen;
    SetCopyBuffer(m_SavedCopyBuffer);
    SetTargetFrameRate(m_SavedTargetFrameRate);
    ShaderLab::SetGlobalFogMode(m_SavedFogMode);
    for (const int slot : m_MadeManagers)
    {
        Object* manager = GetManagerFromContext(slot);
        SetManagerInContext(slot, nullptr);
        if (manager != nullptr)
            DestroySingleObject(manager);
    }
}

ScriptObject* Fixture::Pin(ScriptObject* object)
{
    if (object != nullptr)
        m_Pins.push_back(ScriptRuntime::GCHandleNew(object, true));
    return object;
}

Fixture::Made Fixture::Make(const std::string& scriptClass)
{
    Made made;
    ScriptClass* klass = FindScriptClassByFullName(scriptClass);
    if (klass == nullptr)
    {
        made.why = "no script class " + scriptClass;
        return made;
    }
    if (scriptClass == "System.Type")
    {
        made.object = Pin(ScriptRuntime::TypeGetSystemType(
            ScriptRuntime::ClassGetType(ScriptingFindEngineClass("Transform"))));
        return made;
    }
    if (scriptClass == "System.Object")
        return Make("RevazErevav.GameObject");
    const ClassID engineClass = ConcreteClassFor(ScriptingClassToClassID(klass));
    if (engineClass < 0)
    {
        // A class the script side makes: its parameterless constructor makes it whole.
        if (ScriptRuntime::ClassIsAbstract(klass) || ScriptRuntime::ClassIsValueType(klass))
        {
            made.why = scriptClass + " is made by no constructor";
            return made;
        }
        ScriptObject* object = ScriptRuntime::ObjectNew(klass);
        ScriptObject* exception = nullptr;
        try
        {
            ScriptRuntime::ObjectRunConstructor(object, &exception);
        }
        catch (const ScriptThrownException&)
        {
            made.why = scriptClass + "'s constructor raised";
            return made;
        }
        if (exception != nullptr)
        {
            made.why = scriptClass + "'s constructor raised";
            return made;
        }
        made.object = Pin(object);
        return made;
    }
    Object* engineObject = nullptr;
    if (engineClass == GameObject::kClassID)
        engineObject = &MakeGameObject(("call sweep " + scriptClass).c_str());
    else if (IsDerivedFrom(engineClass, Component::kClassID))
    {
        GameObject& owner = MakeGameObject(("call sweep " + scriptClass).c_str());
        m_EngineObjects.push_back(owner.GetInstanceID());
        if (engineClass == ClassNameToID("Transform") || engineClass == Component::kClassID)
            engineObject = owner.GetComponentAtIndex(0);
        else
        {
            // A behaviour class of the engine's own (a terrain) is added as itself, as script
            // code adds it; the behaviour base by a script of the tests'.
            std::string error;
            ScriptClass* script = nullptr;
            if (engineClass == ScriptBehaviour::kClassID)
                script = ScriptRuntime::ClassIsAbstract(klass) || ScriptingClassToClassID(klass) != engineClass ||
                                 klass == ScriptingFindEngineClass("ScriptBehaviour")
                             ? ScriptClassOf<BehaviourTests::BehaviourStartOnly>()
                             : klass;
            engineObject = AddComponent(owner, engineClass, script, &error);
            if (engineObject == nullptr)
                made.why = "a " + std::string(ClassIDToName(engineClass)) + " cannot be added: " + error;
        }
    }
    else
    {
        engineObject = CreateObjectOfClass(engineClass, 0, kMemBaseObject, kCreateObjectDefault);
        if (engineObject != nullptr)
        {
            engineObject->Reset();
            engineObject->AwakeFromLoad(kAwakeDefault);
            if (auto* terrainData = dynamic_cast<TerrainData*>(engineObject))
                GiveTreesAndHeights(*terrainData);
        }
        else
            made.why = std::string(ClassIDToName(engineClass)) + " cannot be made alone";
    }
    if (engineObject == nullptr)
        return made;
    made.engineObject = engineObject->GetInstanceID();
    m_EngineObjects.push_back(made.engineObject);
    made.object = Pin(GetScriptingWrapper(engineObject));
    if (made.object == nullptr)
        made.why = "no wrapper for a " + std::string(ClassIDToName(engineClass));
    return made;
}

ScriptObject* Fixture::ValidObject(const std::string& scriptClass, std::string* why)
{
    auto found = m_Objects.find(scriptClass);
    // An object an earlier case destroyed is made again.
    if (found != m_Objects.end() && found->second.engineObject != 0 &&
        FindObjectInMap(found->second.engineObject) == nullptr)
    {
        m_Objects.erase(found);
        found = m_Objects.end();
    }
    if (found == m_Objects.end())
        found = m_Objects.emplace(scriptClass, Make(scriptClass)).first;
    if (why != nullptr)
        *why = found->second.why;
    if (found->second.object == nullptr)
        m_LastUnmade = found->second.why;
    return found->second.object;
}

ScriptObject* Fixture::DestroyedObject(const std::string& scriptClass)
{
    auto found = m_Destroyed.find(scriptClass);
    if (found != m_Destroyed.end())
        return found->second;
    ScriptObject* destroyed = nullptr;
    Made made = Make(scriptClass);
    if (made.engineObject != 0)
    {
        if (Object* object = FindObjectInMap(made.engineObject))
        {
            if (auto* component = dynamic_cast<Component*>(object))
                object = component->GetGameObject() != nullptr ? component->GetGameObject() : object;
            DestroyObjectImmediate(object, true);
        }
        destroyed = made.object;
    }
    m_Destroyed.emplace(scriptClass, destroyed);
    return destroyed;
}

ScriptObject* Fixture::OtherClassObject(const std::string& scriptClass)
{
    // Script code passes only what its parameter's class admits: another class is one derived
    // from the parameter's that the valid object is not of (a sphere collider where the valid
    // collider is a box, a texture where an object is asked for).
    ScriptClass* expected = FindScriptClassByFullName(scriptClass);
    ScriptObject* valid = ValidObject(scriptClass);
    if (expected == nullptr || valid == nullptr)
        return nullptr;
    ScriptClass* validClass = ScriptRuntime::ObjectGetClass(valid);
    static const char* const kPool[] = {
        "RevazErevav.GameObject",     "RevazErevav.Transform",   "RevazErevav.Camera",
        "RevazErevav.Light",          "RevazErevav.MeshRenderer", "RevazErevav.SphereCollider",
        "RevazErevav.Rigidbody",      "RevazErevav.AudioSource",  "RevazErevav.Material",
        "RevazErevav.Texture2D",      "RevazErevav.Mesh",         "RevazErevav.TextAsset",
        "RevazErevav.Shader",         "RevazErevav.AnimationClip"};
    for (const char* candidate : kPool)
    {
        ScriptClass* candidateClass = FindScriptClassByFullName(candidate);
        if (candidateClass == nullptr || !ScriptRuntime::ClassIsSubclassOf(candidateClass, expected, true) ||
            ScriptRuntime::ClassIsSubclassOf(candidateClass, validClass, true))
            continue;
        if (ScriptObject* other = ValidObject(candidate))
            return other;
    }
    return nullptr;
}

bool Fixture::NativeHandle(const std::string& scriptClass, const std::string& method, void*& handle)
{
    // The call that frees a terrain's instance takes a new one in each case.
    const bool freedByTheCall = scriptClass == "RevazErevav.Terrain" && method == "Cleanup";
    const auto found = freedByTheCall ? m_Handles.end() : m_Handles.find(scriptClass);
    if (found != m_Handles.end())
    {
        handle = found->second.handle;
        return found->second.made;
    }
    const Handle made = MakeHandle(scriptClass);
    handle = made.handle;
    if (!freedByTheCall)
        m_Handles.emplace(scriptClass, made);
    return made.made;
}

Fixture::Handle Fixture::MakeHandle(const std::string& scriptClass)
{
    Handle made;
    ScriptObject* exception = nullptr;
    try
    {
        if (scriptClass == "RevazErevav.Terrain")
        {
            // As the terrain's script class does on first use: a new instance, then its terrain data.
            made.terrain = ValidObject(scriptClass);
            ScriptObject* terrainData = ValidObject("RevazErevav.TerrainData");
            if (made.terrain != nullptr && terrainData != nullptr)
            {
                made.handle = InternalCalls::Terrain::Construct::Call(made.terrain);
                made.made = made.handle != nullptr;
                if (made.made)
                    InternalCalls::Terrain::Internal_SetTerrainData::Call(made.terrain, made.handle, terrainData);
            }
        }
        else if (scriptClass == "RevazErevav.Display")
        {
            // The displays as the script class lists them; before the host's first list, one
            // display whose handle is zero.
            ScriptClass* display = FindScriptClassByFullName(scriptClass);
            // The list the class keeps is put back at the end, as it was.
            for (const char* name : {"displays", "_mainDisplay"})
            {
                ScriptField* field = display != nullptr ? ScriptRuntime::ClassGetFieldFromName(display, name) : nullptr;
                auto* address = field != nullptr ? static_cast<ScriptObject**>(ScriptRuntime::FieldGetStaticAddress(field))
                                                 : nullptr;
                if (address != nullptr && std::none_of(m_SavedStatics.begin(), m_SavedStatics.end(),
                                                       [&](const auto& saved) { return saved.first == address; }))
                    m_SavedStatics.emplace_back(address, *address);
            }
            const ScriptingMethodHandle displays =
                display != nullptr ? ScriptingFindMethodByName(display, "get_displays", 0) : ScriptingMethodHandle();
            auto* list = displays.IsEmpty() ? nullptr
                                            : reinterpret_cast<ScriptArray*>(ScriptRuntime::Invoke(
                                                  displays.method, nullptr, nullptr, &exception));
            const int32_t offset = ScriptingEngineFieldOffset("Display", "nativeDisplay");
            if (exception == nullptr && list != nullptr && ScriptRuntime::ArrayLength(list) > 0 && offset >= 0)
            {
                ScriptObject* first = *static_cast<ScriptObject**>(ScriptRuntime::ArrayElementAddress(list, 0));
                made.made = first != nullptr;
                if (made.made)
                    made.handle = ScriptingFieldAt<void*>(first, offset);
            }
        }
        else if (scriptClass == "RevazErevav.Texture2D")
        {
            // A texture's constructor passes zero: no native texture of the host's.
            made.made = true;
        }
        else if (scriptClass == "RevazErevav.Event" || scriptClass == "RevazErevav.GUIStyle")
        {
            // The record of a script event, or of a rect offset a style is given.
            const char* recordClass = scriptClass == "RevazErevav.Event" ? "Event" : "RectOffset";
            ScriptObject* owner = ValidObject(std::string("RevazErevav.") + recordClass);
            const int32_t offset = ScriptingEngineFieldOffset(recordClass, "m_Ptr");
            if (owner != nullptr && offset >= 0)
            {
                made.handle = ScriptingFieldAt<void*>(owner, offset);
                made.made = made.handle != nullptr;
            }
        }
    }
    catch (const ScriptThrownException&)
    {
        made.made = false;
    }
    if (exception != nullptr)
        made.made = false;
    if (!made.made)
        m_LastUnmade = "no native handle of a " + scriptClass + " can be made";
    return made;
}

void Fixture::ReleaseHandles()
{
    for (const auto& [scriptClass, made] : m_Handles)
    {
        if (made.terrain != nullptr && made.handle != nullptr)
            InternalCalls::Terrain::Cleanup::Call(made.terrain, made.handle);
    }
    m_Handles.clear();
    if (GUIState* state = GetGUIStatePointer())
        state->SetCurrentEventRecord(m_SavedCurrentEvent);
}

void Fixture::TakeReturnedHandle(const std::string& scriptClass, const std::string& method, void* handle)
{
    // A terrain's instance is the caller's to clean up; a style's states and offsets stay the style's.
    if (scriptClass == "RevazErevav.Terrain" && method == "Construct" && handle != nullptr)
        InternalCalls::Terrain::Cleanup::Call(ValidObject(scriptClass), handle);
}

void TakeReturnedHandle(Fixture& fixture, const std::string& className, const std::string& method, void* handle)
{
    fixture.TakeReturnedHandle(className, method, handle);
}

void* HandleArgument(Site& site, int hostile)
{
    void* handle = nullptr;
    if (hostile == 0)
        return nullptr;
    if (!site.fixture.NativeHandle(site.parameter.owner, site.parameter.method, handle))
        site.unavailable = true;
    return handle;
}

void Fixture::Renew(const std::string& scriptClass)
{
    const auto found = m_Objects.find(scriptClass);
    if (found == m_Objects.end())
        return;
    if (Object* object = found->second.engineObject != 0 ? FindObjectInMap(found->second.engineObject) : nullptr)
    {
        auto* component = dynamic_cast<Component*>(object);
        if (component != nullptr && component->GetGameObject() != nullptr)
            object = component->GetGameObject();
        DestroyObjectImmediate(object, true);
    }
    else if (found->second.engineObject == 0 && found->second.object != nullptr)
        m_Renewed.push_back(found->second.object);
    m_Objects.erase(found);
}

std::vector<Object*> Fixture::LiveEngineObjects() const
{
    std::vector<Object*> live;
    for (const InstanceID instanceID : m_EngineObjects)
    {
        if (Object* object = FindObjectInMap(instanceID))
            live.push_back(object);
    }
    return live;
}

const char* ObjectHostileName(int hostile)
{
    const char* names[] = {"null", "destroyed", "of another class"};
    return names[hostile];
}

const char* StringHostileName(int hostile)
{
    const char* names[] = {"null", "empty", "1 MiB", "a lone surrogate"};
    return names[hostile];
}

const char* ArrayHostileName(int hostile)
{
    const char* names[] = {"null", "empty", "65537 elements"};
    return names[hostile];
}

ScriptObject* ObjectArgument(Site& site, int hostile)
{
    const std::string& type = site.parameter.scriptType;
    switch (site.parameter.isReceiver && hostile == 0 ? 1 : hostile)
    {
    case -1:
        if (ScriptObject* valid = site.fixture.ValidObject(type))
            return valid;
        break;
    case 0:
        return nullptr;
    case 1:
        if (ScriptObject* destroyed = site.fixture.DestroyedObject(type))
            return destroyed;
        break;
    case 2:
        if (ScriptObject* other = site.fixture.OtherClassObject(type))
            return other;
        break;
    }
    site.unavailable = true;
    return nullptr;
}

ScriptString* StringArgument(Site& site, int hostile)
{
    switch (hostile)
    {
    case 0:
        return nullptr;
    case 1:
        return site.arena.Pin(ScriptRuntime::StringNewUTF8(""));
    case 2:
        return site.fixture.LongString();
    case 3:
    {
        const char16_t broken[] = {u'a', char16_t(0xD800), u'b'};
        return site.arena.Pin(ScriptRuntime::StringNewUTF16(broken, 3));
    }
    default:
        return site.arena.Pin(ScriptRuntime::StringNewUTF8("Sweep"));
    }
}

ScriptArray* ArrayArgument(Site& site, int hostile)
{
    if (hostile == 0)
        return nullptr;
    std::string elementType = site.parameter.scriptType;
    if (elementType.size() > 2 && elementType.compare(elementType.size() - 2, 2, "[]") == 0)
        elementType.resize(elementType.size() - 2);
    ScriptClass* element = FindScriptClassByFullName(elementType);
    if (element == nullptr)
    {
        site.unavailable = true;
        return nullptr;
    }
    const int32_t length = hostile == 1 ? 0 : hostile == 2 ? kLongArrayLength : kValidArrayLength;
    ScriptArray* array = site.arena.Pin(ScriptRuntime::ArrayNew(element, length));
    // Elements that are objects are live objects of their class; values stay zero.
    if (!ScriptRuntime::ClassIsValueType(element) && length > 0)
    {
        ScriptObject* object = elementType == "System.String"
                                   ? reinterpret_cast<ScriptObject*>(StringArgument(site, -1))
                                   : site.fixture.ValidObject(elementType);
        for (int32_t i = 0; object != nullptr && i < length; ++i)
            *static_cast<ScriptObject**>(ScriptRuntime::ArrayElementAddress(array, i)) = object;
    }
    return array;
}
}
