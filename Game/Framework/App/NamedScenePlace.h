// A place backed by a scene of the build, by its name.
#pragma once

#include "Game/Framework/App/AbstractPlace.h"
#include "Game/Framework/App/PlaceFaces.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/AsyncOperation.h"

namespace Corvane::App
{
// Holds two names: the place name goes to the base class, while the scene name is what both load
// methods pass to the engine.
class NamedScenePlace : public AbstractPlace, public virtual ScenePlace
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(NamedScenePlace, AbstractPlace, kGameAssemblyName, "Corvane.App", "NamedScenePlace")
public:
    NamedScenePlace(ScriptString* placeName, ScriptString* sceneName) : AbstractPlace(placeName), sceneName(sceneName) {}
    NamedScenePlace() = default;
    void LoadScene() override;
    RevazErevav::AsyncOperation* LoadSceneAsync() override;

    // Null after the default constructor, so it has to be set before either load method is used.
    ScriptString* sceneName = nullptr;
};
}
