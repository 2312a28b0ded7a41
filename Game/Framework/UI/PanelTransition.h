// A panel transition's name, lower-cased; every name ever made is registered once.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::UI
{
struct PanelTransition
{
    SCRIPT_STRUCT(PanelTransition, kGameAssemblyName, "Corvane.UI", "PanelTransition")
public:
    // Raises "Duplicate PanelTransition name: '<lower>'" for a name already registered.
    explicit PanelTransition(ScriptString* tname);
    PanelTransition() = default;

    // Raises "No PanelTransition matching name '<name>'" for a name never registered.
    static PanelTransition Get(ScriptString* name);
    static PanelTransition get_IN();
    static PanelTransition get_IN_BACK();
    static PanelTransition get_OUT();
    static PanelTransition get_OUT_BACK();

    ScriptString* get_name() const { return name; }
    bool MatchesName(ScriptString* other) const;
    bool Equals(ScriptObject* other) const;
    bool operator==(const PanelTransition& other) const;
    bool operator!=(const PanelTransition& other) const { return !(*this == other); }
    int32_t GetHashCode() const;
    ScriptString* ToString() const { return name; }

    ScriptString* name = nullptr;
};
}
