// A loader (Corvane): fetches one object of a type asynchronously and reports by events and a one-
// shot callback.
//
// Loaders are type-erased: each holds the script class of the type (LoaderTypeOf<T>()). Events take
// void(const CvCallback&, Corvane::Loader* loader); a load's callback void(const CvCallback&,
// Corvane::LoadResult* result).
#pragma once

#include "Game/Framework/CvCallback.h"

namespace Corvane
{
// The script class of a loaded type: a script class, ScriptString or ScriptArrayOf<uint8_t>.
template <class T>
const ScriptClass* LoaderTypeOf()
{
    return ScriptTypeOf<T*>()->klass;
}

struct Loader
{
    SCRIPT_VIRTUAL_INTERFACE(Loader, kGameAssemblyName, "Corvane", "Loader`1")
public:
    virtual ~Loader() = default;
    virtual void add_LoadSucceeded(CvCallback* callback) = 0;
    virtual void remove_LoadSucceeded(CvCallback* callback) = 0;
    virtual void add_LoadFailed(CvCallback* callback) = 0;
    virtual void remove_LoadFailed(CvCallback* callback) = 0;
    virtual void LoadObject() = 0;
    virtual void LoadObject(CvCallback* callback) = 0;
    virtual void DestroyLoadedObject() = 0;
    virtual void ReleaseLoadedObject() = 0;
    virtual bool get_isError() = 0;
    virtual ScriptObject* get_loadedObject() = 0;
};
}
