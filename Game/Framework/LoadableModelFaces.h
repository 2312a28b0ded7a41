// The contracts of the loadable models, models whose data arrives later: loading, its events,
// expiry and errors, and the load through a coroutine.
//
// LoadSucceeded / LoadFailed take void(const CvCallback&, ScriptObject* sender,
// System::EventArgs*).
//
// Holds ErrorType, LoadableModel and CoLoadableModel.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Model.h"

enum class ErrorType : int32_t
{
    NONE = 0,
    NETWORK = 1,
    INVALID_RESPONSE = 2,
    RESPONSE_ERROR_MESSAGE = 3,
    TIMEOUT = 4,
    FAIL = 5
};
SCRIPT_ENUM(ErrorType, kGameAssemblyName, "", "ErrorType");

namespace Framework
{
// The enumerator's name ("TIMEOUT"), or its number for a value without one.
std::string ErrorTypeName(ErrorType type);
}

struct LoadableModel : virtual Model
{
    SCRIPT_VIRTUAL_INTERFACE(LoadableModel, kGameAssemblyName, "", "LoadableModel")
public:
    virtual void add_LoadSucceeded(CvCallback* handler) = 0;
    virtual void remove_LoadSucceeded(CvCallback* handler) = 0;
    virtual void add_LoadFailed(CvCallback* handler) = 0;
    virtual void remove_LoadFailed(CvCallback* handler) = 0;
    virtual bool get_IsLoaded() = 0;
    virtual bool get_IsExpired() = 0;
    virtual float get_LastSuccessfulLoadTime() = 0;
    virtual float get_TTL() = 0;
    virtual bool get_IsError() = 0;
    virtual ErrorType get_ErrorType() = 0;
    virtual ScriptString* get_ErrorMessage() = 0;
    virtual void Load() = 0;
    virtual bool CancelLoad() = 0;
    virtual void Reload() = 0;
    virtual void Unload() = 0;
};

struct CoLoadableModel
{
    SCRIPT_VIRTUAL_INTERFACE(CoLoadableModel, kGameAssemblyName, "", "CoLoadableModel")
public:
    virtual ~CoLoadableModel() = default;
    virtual ScriptObject* LoadCoroutine() = 0;
};
