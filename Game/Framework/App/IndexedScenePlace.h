// A place backed by a scene of the build, by its index.
#pragma once

#include "Game/Framework/App/AbstractPlace.h"
#include "Game/Framework/App/PlaceFaces.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/AsyncOperation.h"

namespace Corvane::App
{
// Adds a build index to the named place it derives from; the index alone decides which scene is
// loaded, and the name plays no part in that.
class IndexedScenePlace : public AbstractPlace, public virtual ScenePlace
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(IndexedScenePlace, AbstractPlace, kGameAssemblyName, "Corvane.App",
                                   "IndexedScenePlace")
public:
    IndexedScenePlace(ScriptString* name, int32_t sceneIx) : AbstractPlace(name), sceneIx(sceneIx) {}
    IndexedScenePlace() = default;
    ScriptString* ToString() override;
    void LoadScene() override;
    RevazErevav::AsyncOperation* LoadSceneAsync() override;

    // Stays 0 after the default constructor, so such a place loads scene 0 until this is set.
    int32_t sceneIx = 0;
};
}
