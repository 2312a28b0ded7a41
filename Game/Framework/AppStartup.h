// Start-up: the AppStartup component of the start-up scene (build index 0) waits its delay,
// runs the application's start strategy once (by default SimpleAppStarter: load the services,
// start the application controller) and removes its game object. StartOnce sends a scene
// opened on its own back to the start-up scene.
#pragma once

#include "Game/Framework/AppStarter.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

class AppStartup : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AppStartup, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "AppStartup")
public:
    float get_delayStartSeconds() const { return m_delayStartSeconds; }
    static bool get_appStarted() { return appStarted; }
    // False when the application has started; otherwise loads scene 0 and answers true.
    static bool StartOnce();

    void Awake() {}
    void Start();
    void Update();

    float m_delayStartSeconds = 0.0f;
    float m_startAppTime = 0.0f;
    AppStarter* m_appStarter = nullptr;
    static inline bool appStarted = false;

private:
    AppStarter* get_appStarter();
};
