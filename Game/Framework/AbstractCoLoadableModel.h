// A loadable model that loads through a coroutine and makes a second caller wait for the running
// load.
#pragma once

#include "Game/Framework/LoadableModelFaces.h"
#include "Game/Framework/MBLoadableModel.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

class AbstractCoLoadableModel : public MBLoadableModel, public virtual CoLoadableModel
{
    SCRIPT_CLASS(AbstractCoLoadableModel, MBLoadableModel, kGameAssemblyName, "", "AbstractCoLoadableModel")
public:
    static constexpr float COLOAD_WAIT_SECONDS = 300.0f;

    void Load() override;
    bool CancelLoad() override;
    // Loading always goes through the coroutine: raises NotSupportedException.
    void DoLoad() override;
    ScriptObject* LoadCoroutine() override;
    // The concrete load; it ends by calling LoadSuccess or LoadFail.
    virtual ScriptObject* DoLoadCoroutine() = 0;
    ScriptObject* WaitLoadCoroutine();
};
