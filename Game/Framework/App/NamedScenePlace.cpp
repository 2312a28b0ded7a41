/*
 * Loads a scene by its name, either at once or through an async operation handed to the caller,
 * and registers the scene place contract.
 */
#include "Game/Framework/App/NamedScenePlace.h"

#include "ScriptEngine/Application.h"

namespace Corvane::App
{
void NamedScenePlace::LoadScene()
{
    RevazErevav::Application::LoadLevel(sceneName);
}

RevazErevav::AsyncOperation* NamedScenePlace::LoadSceneAsync()
{
    return RevazErevav::Application::LoadLevelAsync(sceneName);
}
}

SCRIPT_MEMBERS(Corvane::App::NamedScenePlace)
{
    builder.Interface<Corvane::App::ScenePlace>();
    SCRIPT_FIELD(sceneName).Private().NotSerialized();
}
