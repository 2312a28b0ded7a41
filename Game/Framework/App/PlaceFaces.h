// The contracts of the places (Corvane.App): a named location of the application, optionally
// carrying named parameters; one backed by a scene of the build; and the store of the place
// history.
//
// Holds Place, ScenePlace and PlaceHistorySpi.
#pragma once

#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::App
{
struct Place
{
    SCRIPT_VIRTUAL_INTERFACE(Place, kGameAssemblyName, "Corvane.App", "Place")
public:
    virtual ~Place() = default;
    virtual ScriptString* get_placeName() = 0;
    virtual bool IsSamePlace(Place* p) = 0;
    virtual int32_t get_paramCount() = 0;
    // Null when the place has no parameters.
    virtual ScriptArrayOf<ScriptString*>* get_paramNames() = 0;
    virtual ScriptObject* GetParam(ScriptString* name) = 0;
    virtual Place* SetParam(ScriptString* name, ScriptObject* val) = 0;
    // The object operations places override.
    virtual bool Equals(ScriptObject* other) = 0;
    virtual ScriptString* ToString() = 0;
};

struct ScenePlace : virtual Place
{
    SCRIPT_VIRTUAL_INTERFACE(ScenePlace, kGameAssemblyName, "Corvane.App", "ScenePlace")
public:
    virtual void LoadScene() = 0;
    virtual RevazErevav::AsyncOperation* LoadSceneAsync() = 0;
};

// The text form of a place, "null" text for none.
std::string PlaceText(Place* place);

struct PlaceHistorySpi
{
    SCRIPT_VIRTUAL_INTERFACE(PlaceHistorySpi, kGameAssemblyName, "Corvane.App", "PlaceHistorySpi")
public:
    virtual ~PlaceHistorySpi() = default;
    virtual void PushPlace(Place* place) = 0;
    virtual Place* PopPlace() = 0;
    virtual Place* PeekPlace() = 0;
    virtual void ClearHistory() = 0;
    virtual ScriptVector<Place*> get_history() = 0;
};
}
