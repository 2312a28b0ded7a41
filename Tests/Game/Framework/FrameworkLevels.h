// Levels of the framework's end-to-end tests: written by the serialized-file writer into a
// temporary data folder (level 0 "mainData", level n "level<n-1>"), loaded through the level
// list and run through the player loop on a test clock. The fixture puts back every framework
// global (locator, controller, history, runner, buses, start flag) and destroys what the levels
// left, the objects kept across loads included.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Framework/App/LoadingIndicatorSpi.h"
#include "Game/Framework/AppStartup.h"
#include "Game/Framework/AutoInitService.h"
#include "Game/Framework/EmptyView.h"
#include "Game/Framework/GenericMBServiceRegistration.h"
#include "Game/Framework/NoModel.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/ScenePresenter.h"
#include "Game/Framework/ServiceLocator.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/player/LoadedLevelState.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Support/ManagerContextGuard.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

namespace FrameworkTests
{
// What the test services and presenters saw, in order.
inline std::vector<std::string> g_FrameworkReport;

// Services initialised by the loader report "init <name>".
class ProbeServiceBase : public RevazErevav::ScriptBehaviour, public virtual AutoInitService
{
    SCRIPT_CLASS(ProbeServiceBase, RevazErevav::ScriptBehaviour, kGameAssemblyName, "FrameworkTests", "ProbeServiceBase")
public:
    void InitService(ServiceLocator* serviceLocator) override;
};

class AlphaService : public ProbeServiceBase
{
    SCRIPT_CLASS(AlphaService, ProbeServiceBase, kGameAssemblyName, "FrameworkTests", "AlphaService")
};
class BetaService : public ProbeServiceBase
{
    SCRIPT_CLASS(BetaService, ProbeServiceBase, kGameAssemblyName, "FrameworkTests", "BetaService")
};
class GammaService : public ProbeServiceBase
{
    SCRIPT_CLASS(GammaService, ProbeServiceBase, kGameAssemblyName, "FrameworkTests", "GammaService")
};

// Registrations take their group from the scene, as the game's set theirs in Awake.
#define FRAMEWORK_TESTS_REGISTRATION(Name, Service)                                                              \
    class Name : public GenericMBServiceRegistrationOf<Service>                                                  \
    {                                                                                                            \
        SCRIPT_CLASS(Name, GenericMBServiceRegistration, kGameAssemblyName, "FrameworkTests", #Name)              \
    public:                                                                                                      \
        void Awake() { SetRegistrationGroup(m_group); }                                                          \
        int32_t m_group = 0;                                                                                     \
    }

FRAMEWORK_TESTS_REGISTRATION(AlphaRegistration, AlphaService);
FRAMEWORK_TESTS_REGISTRATION(BetaRegistration, BetaService);
FRAMEWORK_TESTS_REGISTRATION(GammaRegistration, GammaService);

// A scene presenter that reports the places it is sent to.
class ProbeScenePresenter : public PresenterTypes<ScenePresenter, NoModel, EmptyView>
{
    SCRIPT_CLASS(ProbeScenePresenter, ScenePresenter, kGameAssemblyName, "FrameworkTests", "ProbeScenePresenter")
public:
    bool DoGoTo(Corvane::App::Place* place) override;
};

// Records what reaches the loading indicator.
class RecordingLoadingIndicator : public ScriptObject, public virtual Corvane::App::LoadingIndicatorSpi
{
    SCRIPT_CLASS(RecordingLoadingIndicator, ScriptObject, kGameAssemblyName, "FrameworkTests",
                 "RecordingLoadingIndicator")
public:
    void StartService() override { g_FrameworkReport.push_back("indicator started"); }
    void StopService() override {}
    void ShowLoadingIndicator(bool show) override
    {
        g_FrameworkReport.push_back(std::string("loading ") + (show ? "true" : "false"));
    }
};

using SerializedTools::Json;

// The start-up level: "Services" (locator and loader), "A", "B", "C" (each a service and its
// registration), "Startup" (AppStartup). The loader lists the registrations of A (-1), B (0),
// C (0), then a second registration of B's type on "B2" (5000).
Json StartupLevel(float delayStartSeconds = 0.0f);
// A start-up level holding only "Startup" (AppStartup): no services, no loader.
Json StartupOnlyLevel();
// A level with one object "name" holding an EmptyView and a scene presenter of the class
// `presenter` (the tests' ProbeScenePresenter, or the demo's DemoScenePresenter).
Json PresenterLevel(const char* name, const char* presenter = "ProbeScenePresenter");
Json EmptySharedAssets();

class FrameworkLevelsTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a level's file and its shared assets.
    void WriteLevel(int index, const Json& description);
    // Frames of 0.125 s after the two reset frames, as many as asked.
    void RunFrames(int count);
    void RunFrame();

    // Started before the managers below are made.
    struct EngineStarted
    {
        EngineStarted();
    } m_Engine;
    ManualClock m_Clock{static_cast<double>(0.02f)};
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> m_Calls{kDelayedCallManagerSlot};
    TemporaryFolder m_Folder;
    std::string m_PreviousDirectory;
    LoadedLevelState m_PreviousLevelState;
    std::unique_ptr<ManagerContextGuard> m_Managers;
    int m_Frame = 0;
};

// "<exception class>: <message>" of what the call raised, or "nothing raised".
std::string RaisedMessage(const std::function<void()>& call);

// Destroys every game object that is not a manager's: what a level and the framework made.
void DestroyFrameworkObjects();
// Puts every framework global back to "never used".
void ResetFrameworkGlobals();
}
