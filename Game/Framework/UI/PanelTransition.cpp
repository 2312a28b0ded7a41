/*
 * Keeps panel transitions as lower-cased names that are compared by text and registered once. The
 * constructor adds a name to the registry and Get looks one up; both first make sure the standard
 * names exist. The accessors for those names copy them out of the stored set.
 */
#include "Game/Framework/UI/PanelTransition.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/UI/StandardPanelTransitions.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Corvane::UI
{
namespace
{
// Every panel transition name ever made, lower-cased, in the order made.
InsertionOrderedMap<ScriptString*, PanelTransition, ScriptStringEqual>& Registry()
{
    // Static storage: the collector scans it, so the names stay alive.
    static InsertionOrderedMap<ScriptString*, PanelTransition, ScriptStringEqual> registry;
    return registry;
}
}

// Made from "Slide-Up", the value stores and registers "slide-up"; making "SLIDE-UP" later raises
// the duplicate error.
PanelTransition::PanelTransition(ScriptString* tname)
{
    // The standard names come first, whichever name is made first.
    if (!g_MakingStandard)
        Standard();
    if (tname == nullptr)
        ScriptRuntime::RaiseNullReference();
    ScriptString* lower = Framework::LowerInvariant(tname);
    if (Registry().Find(lower) != nullptr)
        Framework::Raise("Exception", "Duplicate PanelTransition name: '" + Framework::Utf8(lower) + "'");
    // The name is set first because the registry stores a copy of this object.
    name = lower;
    Registry().Set(lower, *this);
}

PanelTransition PanelTransition::Get(ScriptString* name)
{
    Standard();
    // A null name skips the lookup and ends in the raise below.
    if (name != nullptr)
        if (PanelTransition* found = Registry().Find(Framework::LowerInvariant(name)))
            return *found;
    Framework::Raise("Exception", "No PanelTransition matching name '" + Framework::Utf8(name) + "'");
}

PanelTransition PanelTransition::get_IN()
{
    return Standard().in;
}

PanelTransition PanelTransition::get_IN_BACK()
{
    return Standard().inBack;
}

PanelTransition PanelTransition::get_OUT()
{
    return Standard().out;
}

PanelTransition PanelTransition::get_OUT_BACK()
{
    return Standard().outBack;
}

bool PanelTransition::MatchesName(ScriptString* other) const
{
    // Only the argument needs lowering; name was lowered when the value was made.
    return other != nullptr && ScriptStringEqual()(Framework::LowerInvariant(other), name);
}

bool PanelTransition::Equals(ScriptObject* other) const
{
    // The class check must come before unboxing, since the cast below does not check the type.
    if (other == nullptr || !ScriptRuntime::ObjectIsInstanceOf(other, ScriptClassOf<PanelTransition>()))
        return false;
    return *this == *static_cast<const PanelTransition*>(ScriptRuntime::ObjectUnbox(other));
}

bool PanelTransition::operator==(const PanelTransition& other) const
{
    return ScriptStringEqual()(name, other.name);
}

int32_t PanelTransition::GetHashCode() const
{
    // Hashes the same text that operator== compares, so equal values share a hash.
    return Framework::StringHash(name);
}
}

SCRIPT_MEMBERS(Corvane::UI::PanelTransition)
{
    SCRIPT_FIELD(name);
    SCRIPT_METHOD(Get);
    SCRIPT_METHOD(MatchesName);
    SCRIPT_METHOD(get_IN);
    SCRIPT_METHOD(get_IN_BACK);
    SCRIPT_METHOD(get_OUT);
    SCRIPT_METHOD(get_OUT_BACK);
}
