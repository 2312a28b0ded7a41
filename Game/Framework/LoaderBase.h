// What both families share: the events, the pending callback and the coroutine host.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Loader.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane
{
class LoaderBase : public ScriptObject, public virtual Loader
{
    SCRIPT_CLASS(LoaderBase, ScriptObject, kGameAssemblyName, "Corvane", "LoaderBase")
public:
    void add_LoadSucceeded(CvCallback* callback) override { LoadSucceeded.push_back(callback); }
    void remove_LoadSucceeded(CvCallback* callback) override { RemoveLastSame(LoadSucceeded, callback); }
    void add_LoadFailed(CvCallback* callback) override { LoadFailed.push_back(callback); }
    void remove_LoadFailed(CvCallback* callback) override { RemoveLastSame(LoadFailed, callback); }
    void LoadObject() override { static_cast<Loader*>(this)->LoadObject(nullptr); }
    // Honours a pending callback of an earlier load at once ("FOUND ZOMBIE CALLBACK"), then
    // starts the load coroutine on the host.
    void LoadObject(CvCallback* callback) override;
    bool get_isError() override { return isError; }
    ScriptObject* get_loadedObject() override { return loadedObject; }

    const ScriptClass* ObjectType() const { return m_objectType; }
    // The load coroutine of the family.
    virtual ScriptObject* LoadRoutine() = 0;
    // Fires the event of the outcome and calls the pending callback.
    void Report(bool success);
    void DestroyHost();

    const ScriptClass* m_objectType = nullptr;
    RevazErevav::ScriptBehaviour* m_coroutineMgr = nullptr;
    CvCallbackList LoadSucceeded;
    CvCallbackList LoadFailed;
    bool isError = false;
    ScriptObject* loadedObject = nullptr;
    CvCallback* pendingCallback = nullptr;
};
}
