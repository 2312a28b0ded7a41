/*
 * Loads a scene by its build index, either at once or through an async operation the caller
 * receives, and describes the place as text.
 */
#include "Game/Framework/App/IndexedScenePlace.h"

#include "Game/Framework/FrameworkText.h"

namespace Corvane::App
{
ScriptString* IndexedScenePlace::ToString()
{
    // Name "home_screen" with index 1 gives "Place(home_screen, 1)".
    return Framework::Text("Place(" + Framework::Utf8(placeName) + ", " + std::to_string(sceneIx) + ")");
}

void IndexedScenePlace::LoadScene()
{
    RevazErevav::Application::LoadLevel(sceneIx);
}

RevazErevav::AsyncOperation* IndexedScenePlace::LoadSceneAsync()
{
    return RevazErevav::Application::LoadLevelAsync(sceneIx);
}
}

SCRIPT_MEMBERS(Corvane::App::IndexedScenePlace)
{
    builder.Interface<Corvane::App::ScenePlace>();
    SCRIPT_FIELD(sceneIx).NotSerialized();
    SCRIPT_METHOD(ToString);
}
