/*
 * Builds level descriptions as JSON and gives the framework tests a fixture that writes them to
 * files, runs frames on them and clears up afterwards. The level functions declare the type
 * layouts and let AddScriptedObject number the objects, and WriteLevel turns the result into a
 * level file with its shared assets. SetUp moves the process into the temporary folder and
 * installs build settings, so a test writes its levels first and then runs frames. The probe
 * classes append to the shared g_FrameworkReport, which SetUp and TearDown both empty. TearDown
 * undoes the set-up in a fixed order, since file names and framework globals are the same for each
 * test.
 */
#include "Tests/Game/Framework/FrameworkLevels.h"

#include "Game/Events/EventBus.h"
#include "Game/Framework/Anim/TransitionRunner.h"
#include "Game/Framework/App/AppController.h"
#include "Game/Framework/App/LoadingIndicator.h"
#include "Game/Framework/App/NotificationBus.h"
#include "Game/Framework/App/PlaceHistory.h"
#include "Game/Framework/App/SceneTransitionPresenter.h"
#include "Game/Framework/EmptyView.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/GenericMBServiceRegistration.h"
#include "Game/Framework/LoadingScreen.h"
#include "Game/Framework/NoModel.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/ScreenOverlay.h"
#include "Runtime/core/files/CurrentDirectory.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/player/PreloadData.h"
#include "Runtime/player/PreloadManager.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/settings/BuildSettings.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Support/SceneFileDescription.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"

namespace FrameworkTests
{
using namespace SceneFileDescription;

void ProbeServiceBase::InitService(ServiceLocator*)
{
    g_FrameworkReport.push_back("init " + Framework::Utf8(get_gameObject()->get_name()));
}

bool ProbeScenePresenter::DoGoTo(Corvane::App::Place* place)
{
    g_FrameworkReport.push_back("DoGoTo " + Corvane::App::PlaceText(place));
    return true;
}

namespace
{
// The fields are taken from the engine's own type description, so the written layout follows the
// class when it changes.
Json PreloadDataLayout()
{
    SerializedTools::ClassType type;
    SerializedTools::EngineClassType(PreloadData::kClassID, type);
    Json json;
    json["class"] = type.className;
    json["classID"] = PreloadData::kClassID;
    json["fields"] = SerializedTools::TypeNodeToJson(type.root)["children"];
    return json;
}

// The name has to match the m_group that the registration classes register below, or the scene's
// value would not reach them.
Json RegistrationFields()
{
    return Json::array({{{"name", "m_group"}, {"type", "int"}}});
}

// One game object with a transform and the given script components (layout, script asset)
// at consecutive ids from `first`; returns the next free id.
struct ScriptedObject
{
    const char* name;
    std::vector<std::pair<const char*, Json>> components;  // layout name, own field values
};

// The game object takes `first`, its transform the next id, and then each component takes a pair:
// its own id and that of its script asset. With first = 100 and two components these are 100, 101,
// 102/103 and 104/105, and 106 is returned.
LocalIdentifierInFile AddScriptedObject(Json& objects, LocalIdentifierInFile first, const ScriptedObject& object,
                                        std::vector<LocalIdentifierInFile>* componentIDs)
{
    const LocalIdentifierInFile gameObject = first;
    Json entries = Json::array({ComponentEntry(4, gameObject + 1)});
    LocalIdentifierInFile next = gameObject + 2;
    // These entries name components that are added only further down, so the step of two here must
    // stay the same as the one in the loop below.
    for (size_t i = 0; i < object.components.size(); ++i)
        entries.push_back(ComponentEntry(114, next + 2 * static_cast<LocalIdentifierInFile>(i)));
    objects.push_back(GameObjectObject(gameObject, object.name, entries));
    objects.push_back(TransformObject(gameObject + 1, gameObject, {}, 0));
    for (const auto& [layout, fields] : object.components)
    {
        objects.push_back(BehaviourObject(next, layout, gameObject, next + 1, fields));
        // The framework's own classes and the demo's are global; the tests' are in FrameworkTests.
        const bool framework = std::string(layout) == "ServiceLocator" || std::string(layout) == "ServiceLoader" ||
                               std::string(layout) == "AppStartup" || std::string(layout) == "EmptyView" ||
                               std::string(layout) == "DemoScenePresenter";
        // A layout missing from the list above gets the tests' namespace, so a further global
        // class has to be added there before a level can use it.
        objects.push_back(ScriptAssetObject(next + 1, layout, framework ? "" : "FrameworkTests"));
        // Only component ids are handed out, in the order of object.components; the script assets'
        // ids are left out.
        if (componentIDs != nullptr)
            componentIDs->push_back(next);
        next += 2;
    }
    return next;
}
}

Json StartupLevel(float delayStartSeconds)
{
    // Each layout that an object below uses is declared here; a new kind of component needs its
    // entry too.
    Json description = DescriptionWithTypes(
        {GameObjectLayout(), TransformLayout(), ScriptAssetLayout(), ScriptComponentLayout("ServiceLocator"),
         ScriptComponentLayout("ServiceLoader",
                               Json::array({{{"name", "m_serviceLocator"}, {"type", "PPtr<$ServiceLocator>"}},
                                            {{"name", "m_darevConfiguredServices"},
                                             {"type", "vector"},
                                             {"element", {{"type", "PPtr<$MBServiceRegistration>"}}}}})),
         ScriptComponentLayout("AppStartup", Json::array({{{"name", "m_delayStartSeconds"}, {"type", "float"}}})),
         ScriptComponentLayout("AlphaService"), ScriptComponentLayout("BetaService"),
         ScriptComponentLayout("GammaService"), ScriptComponentLayout("AlphaRegistration", RegistrationFields()),
         ScriptComponentLayout("BetaRegistration", RegistrationFields()),
         ScriptComponentLayout("GammaRegistration", RegistrationFields())});
    Json& objects = description["objects"];
    std::vector<LocalIdentifierInFile> services;
    // The rows start at 100 to leave the low ids free: "Services" takes 1 to 6 and "Startup" 20 to
    // 23, while the four rows take six ids each, 100 to 123.
    LocalIdentifierInFile next = 100;
    const struct
    {
        const char* name;
        const char* service;
        const char* registration;
        int group;
    } rows[] = {{"A", "AlphaService", "AlphaRegistration", -1},
                {"B", "BetaService", "BetaRegistration", 0},
                {"C", "GammaService", "GammaRegistration", 0},
                {"B2", "BetaService", "BetaRegistration", 5000}};
    for (const auto& row : rows)
    {
        // New for each row, so that ids[1] is this row's registration, the component after the
        // service. For row "A" that is 104.
        std::vector<LocalIdentifierInFile> ids;
        next = AddScriptedObject(objects, next, {row.name, {{row.service, Json::object()}, {row.registration, {{"m_group", row.group}}}}},
                                 &ids);
        services.push_back(ids[1]);
    }
    Json list = Json::array();
    for (LocalIdentifierInFile id : services)
        list.push_back(Reference(id));
    // Added after the rows because the loader's list needs their registration ids. The locator
    // reference is 0, an id that no object here has, so the file gives the loader no locator.
    AddScriptedObject(objects, 1,
                      {"Services",
                       {{"ServiceLocator", Json::object()},
                        {"ServiceLoader", {{"m_serviceLocator", Reference(0)}, {"m_darevConfiguredServices", list}}}}},
                      nullptr);
    AddScriptedObject(objects, 20, {"Startup", {{"AppStartup", {{"m_delayStartSeconds", delayStartSeconds}}}}},
                      nullptr);
    return description;
}

Json StartupOnlyLevel()
{
    Json description = DescriptionWithTypes(
        {GameObjectLayout(), TransformLayout(), ScriptAssetLayout(),
         ScriptComponentLayout("AppStartup", Json::array({{{"name", "m_delayStartSeconds"}, {"type", "float"}}}))});
    AddScriptedObject(description["objects"], 1, {"Startup", {{"AppStartup", {{"m_delayStartSeconds", 0.0f}}}}},
                      nullptr);
    return description;
}

// `presenter` serves as both layout name and script class name, so it also decides the namespace
// in AddScriptedObject: DemoScenePresenter is global, any name outside that list belongs to
// FrameworkTests.
Json PresenterLevel(const char* name, const char* presenter)
{
    Json description = DescriptionWithTypes(
        {GameObjectLayout(), TransformLayout(), ScriptAssetLayout(), ScriptComponentLayout("EmptyView"),
         ScriptComponentLayout(presenter, Json::array({{{"name", "m_forceLayerTo"}, {"type", "int"}}}))});
    AddScriptedObject(description["objects"], 1,
                      {name, {{"EmptyView", Json::object()}, {presenter, {{"m_forceLayerTo", 0}}}}}, nullptr);
    return description;
}

Json EmptySharedAssets()
{
    Json shared;
    shared["types"] = Json::array({PreloadDataLayout()});
    shared["objects"] = Json::array({{{"localID", 1},
                                      {"class", "PreloadData"},
                                      {"fields", {{"m_Name", ""}, {"m_Assets", Json::array()}}}}});
    return shared;
}

void DestroyFrameworkObjects()
{
    std::vector<Object*> gameObjects;
    FindObjectPointersOfClassID(GameObject::kClassID, &gameObjects, false);
    // By id: destroying a parent destroys its children, which may come later in the list.
    std::vector<InstanceID> ids;
    for (Object* object : gameObjects)
        ids.push_back(object->GetInstanceID());
    for (InstanceID id : ids)
    {
        // A null here is normal: the object went with a parent destroyed earlier in this loop.
        Object* object = FindObjectInMap(id);
        if (object == nullptr)
            continue;
        auto* gameObject = static_cast<GameObject*>(object);
        if (gameObject->IsPersistent())
            continue;
        DestroyObjectImmediate(gameObject, true);
    }
}

// Clears the pointers without destroying what they point to, which is why TearDown destroys the
// objects first. A framework singleton not listed here would carry over from one test to the next.
void ResetFrameworkGlobals()
{
    ServiceLocator::INSTANCE = nullptr;
    AppStartup::appStarted = false;
    Corvane::App::AppController::m_impl = nullptr;
    Corvane::App::PlaceHistory::m_impl = nullptr;
    Corvane::App::SceneTransitionPresenter::m_impl = nullptr;
    Corvane::App::LoadingIndicator::m_impl = nullptr;
    Corvane::App::NotificationBus::INSTANCE = nullptr;
    Corvane::Anim::TransitionRunner::m_impl = nullptr;
    EventBus::m_instance = nullptr;
    Corvane::LoadingScreen::m_impl = nullptr;
    Corvane::ScreenOverlay::m_impl = nullptr;
}

// Members are constructed in the order of their declaration, so this runs before m_Clock, m_Time
// and m_Calls.
FrameworkLevelsTest::EngineStarted::EngineStarted()
{
    StartGameTestEngine();
}

void FrameworkLevelsTest::SetUp()
{
    g_FrameworkReport.clear();
    ResetFrameworkGlobals();
    m_Time->ResetTime();
    m_PreviousDirectory = ResolvePath("");
    // Level files are opened by bare names such as "mainData", so the process has to stand in the
    // folder they are written to.
    SetCurrentDirectory(m_Folder.Path());
    m_PreviousLevelState = GetLoadedLevelState();
    ResetLoadedLevelState(0);
    // Made before the build settings go into their slot, so that the change falls within the
    // guard's life, which ends in TearDown.
    m_Managers = std::make_unique<ManagerContextGuard>();
    BuildSettings* buildSettings = CreateObjectOfType<BuildSettings>();
    // Three levels, indices 0 to 2. TearDown lists their files by name, so a fourth level needs
    // its names added there as well.
    buildSettings->levels = {"Assets/Startup.darev", "Assets/Default.darev", "Assets/Other.darev"};
    buildSettings->AwakeFromLoad(kAwakeDefault);
    SetManagerInContext(kBuildSettingsSlot, buildSettings);
}

void FrameworkLevelsTest::TearDown()
{
    GetPreloadManager().UpdatePreloading();
    DestroyPreloadManager();
    // Game objects go before the script assets destroyed below, because their behaviours refer to
    // those assets.
    DestroyFrameworkObjects();
    m_Managers.reset();
    std::vector<Object*> scripts;
    FindObjectPointersOfClassID(ScriptAsset::kClassID, &scripts, false);
    for (Object* script : scripts)
        DestroySingleObject(script);
    PersistentManager& manager = GetPersistentManager();
    for (const char* path : {"mainData", "level0", "level1", "sharedassets0.assets", "sharedassets1.assets",
                             "sharedassets2.assets"})
    {
        std::set<InstanceID> loaded;
        manager.CollectLoadedObjectsOfFile(path, loaded);
        // Ids are looked up again one by one, since destroying one object may already have taken
        // another with it.
        for (InstanceID instanceID : loaded)
            if (Object* object = FindObjectInMap(instanceID))
                DestroySingleObject(object);
        // The next test writes files of the same names in its own folder, so what is remembered
        // about these must not last.
        manager.ForgetFileObjects(path);
        manager.CloseFile(path);
    }
    GetLoadedLevelState() = m_PreviousLevelState;
    // m_Folder is destroyed only after TearDown returns, and by then the process has left it.
    SetCurrentDirectory(m_PreviousDirectory);
    ResetFrameworkGlobals();
    g_FrameworkReport.clear();
}

// The two file names count differently: index 2 writes "level1" but "sharedassets2.assets". A
// failed ASSERT returns from this function only, so the calling test carries on.
void FrameworkLevelsTest::WriteLevel(int index, const Json& description)
{
    std::string error;
    const std::string file = index == 0 ? "mainData" : "level" + std::to_string(index - 1);
    ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, m_Folder / file, error)) << error;
    ASSERT_TRUE(SerializedTools::WriteSerializedFile(
        EmptySharedAssets(), m_Folder / ("sharedassets" + std::to_string(index) + ".assets"), error))
        << error;
}

// The clock is moved to an absolute target, so steps do not add up rounding errors. It starts at
// 0.02 and stays there for two frames; the third advances by 0.105 to reach 0.125, the fourth
// reaches 0.25.
void FrameworkLevelsTest::RunFrame()
{
    // Two reset frames first, then 0.125 s apart.
    if (m_Frame >= 2)
        m_Clock.Advance(0.125 * (m_Frame - 1) - m_Clock.Now());
    ASSERT_TRUE(PlayerLoop());
    ++m_Frame;
}

// Catches script exceptions only; any other C++ exception passes through to the test.
std::string RaisedMessage(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const ScriptThrownException& thrown)
    {
        return Framework::TypeNameOf(thrown.GetException()) + ": " +
               Framework::Utf8(ScriptRuntime::ExceptionGetMessage(thrown.GetException()));
    }
    return "nothing raised";
}

// A failed frame does not end the loop, because its ASSERT returns from RunFrame alone.
void FrameworkLevelsTest::RunFrames(int count)
{
    for (int i = 0; i < count; ++i)
        RunFrame();
}
}

SCRIPT_MEMBERS(FrameworkTests::ProbeServiceBase)
{
    // Registered on the base class; the three services derive from it and register nothing of
    // their own.
    builder.Interface<AutoInitService>();
}

SCRIPT_MEMBERS(FrameworkTests::AlphaService)
{
}

SCRIPT_MEMBERS(FrameworkTests::BetaService)
{
}

SCRIPT_MEMBERS(FrameworkTests::GammaService)
{
}

SCRIPT_MEMBERS(FrameworkTests::AlphaRegistration)
{
    // Registered as a field so that the group written in the level is read into the object; Awake
    // then passes it on. Otherwise m_group would keep its default of 0 and the -1 of row "A" would
    // be lost.
    SCRIPT_FIELD(m_group);
    SCRIPT_METHOD(Awake);
}

SCRIPT_MEMBERS(FrameworkTests::BetaRegistration)
{
    SCRIPT_FIELD(m_group);
    SCRIPT_METHOD(Awake);
}

SCRIPT_MEMBERS(FrameworkTests::GammaRegistration)
{
    SCRIPT_FIELD(m_group);
    SCRIPT_METHOD(Awake);
}

SCRIPT_MEMBERS(FrameworkTests::ProbeScenePresenter)
{
}

SCRIPT_MEMBERS(FrameworkTests::RecordingLoadingIndicator)
{
    builder.Interface<Corvane::App::LoadingIndicatorSpi>();
}
