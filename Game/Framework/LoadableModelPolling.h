// Reloads its model every TTL seconds; LoadableModelPolling only while the device reports a
// network, LoadableModelIgnoreInternetPolling always.
#pragma once

#include "Game/Framework/MBLoadableModel.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/ObjectModel.h"

class LoadableModelPolling : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LoadableModelPolling, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "LoadableModelPolling")
public:
    MBLoadableModel* get_Model() { return m_model; }
    // May be called while polling: each step reads the model and its TTL afresh.
    void set_Model(MBLoadableModel* value) { m_model = value; }
    bool get_IsPolling() const { return m_isPolling; }
    void StartPolling(bool immediate);
    void StopPolling();
    ScriptObject* DoPolling(bool immediate);
    // Asked on every round, both to skip the network check and to pick the name that is logged.
    virtual bool IgnoresInternet() const { return false; }

    // May be null; a round then loads nothing.
    MBLoadableModel* m_model = nullptr;
    // Set by StartPolling and StopPolling alone; the coroutine itself does not touch it.
    bool m_isPolling = false;
};
