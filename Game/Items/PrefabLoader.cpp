/*
 * Copies a prefab within the call and reports the outcome to the event handlers, then to the
 * optional completion callback.
 */
#include "Game/Items/PrefabLoader.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/LoadResult.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
// Each call overwrites loadedObject, so an earlier copy has to be released first or the loader
// loses track of it.
void PrefabLoader::LoadObject(CvCallback* callback)
{
    // A destroyed prefab reads as none: its load fails like a missing one instead of raising.
    RevazErevav::Object* copy = Framework::IsAlive(prefab) ? RevazErevav::Object::Instantiate(prefab) : nullptr;
    loadedObject = ScriptCastTo<RevazErevav::Transform>(copy);
    Corvane::Loader* self = this;
    if (loadedObject != nullptr)
    {
        // loadedObject is already set here, because handlers such as the placement's read it
        // during the event.
        RaiseEvent(LoadSucceeded, self);
    }
    else
    {
        isError = true;
        RaiseEvent(LoadFailed, self);
    }
    if (callback != nullptr)
        callback->Call<void, Corvane::LoadResult*>(ScriptNew<Corvane::LoadResult>(self, loadedObject != nullptr));
}

void PrefabLoader::ReleaseLoadedObject()
{
    // The reference outlives the copy, so the alive tests keep a later release from touching a
    // destroyed object.
    if (loadedObject != nullptr && Framework::IsAlive(loadedObject) && Framework::IsAlive(loadedObject->get_gameObject()))
        RevazErevav::Object::Destroy(loadedObject->get_gameObject());
}
}

SCRIPT_MEMBERS(Corvane::Speck::PrefabLoader)
{
    builder.Interface<Corvane::Loader>();
    SCRIPT_FIELD(isError).Private().NotSerialized();
    SCRIPT_FIELD(loadedObject).Private().NotSerialized();
    SCRIPT_FIELD(prefab).Private().NotSerialized();
    SCRIPT_METHOD(get_isError);
    SCRIPT_METHOD(get_prefab);
}
