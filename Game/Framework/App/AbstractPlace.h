// The base of the places: a name and named parameters, equal to another place of the same name and
// parameters.
#pragma once

#include "Game/Framework/App/PlaceFaces.h"
#include "Game/Framework/InsertionOrderedMap.h"

namespace Corvane::App
{
// Holds the name and the parameters behind the Place interface for concrete places to build on;
// the script runtime sees it as abstract.
class AbstractPlace : public ScriptObject, public virtual Place
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AbstractPlace, ScriptObject, kGameAssemblyName, "Corvane.App", "AbstractPlace")
public:
    explicit AbstractPlace(ScriptString* name);
    // Leaves the name null; only the other constructor sets and lowercases it.
    AbstractPlace() = default;

    bool Equals(ScriptObject* other) override;
    int32_t GetHashCode();
    ScriptString* ToString() override;
    ScriptString* get_placeName() override { return placeName; }
    bool IsSamePlace(Place* p) override;
    // Reads the map directly, so it is 0 before the first SetParam, when get_paramNames gives
    // null.
    int32_t get_paramCount() override { return m_params.Count(); }
    ScriptArrayOf<ScriptString*>* get_paramNames() override;
    ScriptObject* GetParam(ScriptString* name) override;
    Place* SetParam(ScriptString* name, ScriptObject* val) override;

    InsertionOrderedMap<ScriptString*, ScriptObject*, ScriptStringEqual> m_params;
    // Turned on by SetParam; tells get_paramNames whether to build an array.
    bool m_hasParams = false;
    ScriptString* placeName = nullptr;
};
}
