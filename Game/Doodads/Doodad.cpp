/*
 * Indexes a placement's parameter components by exact run-time type and builds the id of a placed
 * object. OnInit creates the map once and reloads it on each call, so a reused object does not
 * keep settings from its last placement; GetParameter then searches that map.
 */
#include "Game/Doodads/Doodad.h"

#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
DoodadParameters* DoodadParameterMap::Find(const ScriptClass* type) const
{
    // The types must be identical: a component of a derived class is not found under its base.
    for (const Entry& entry : m_Entries)
        if (entry.type == type)
            return entry.parameter;
    return nullptr;
}

void DoodadParameters::LoadParameterDictionary(ScriptArrayOf<DoodadParameters*>* allParameters,
                                               DoodadParameterMap* dictionaryToLoad)
{
    // Emptied before the null test, so a null array leaves an empty map and not the previous
    // entries.
    dictionaryToLoad->m_Entries.clear();
    if (allParameters == nullptr)
        return;
    for (DoodadParameters* parameter : *allParameters)
    {
        if (parameter == nullptr || !Framework::IsAlive(parameter))
            continue;
        const ScriptClass* type = parameter->GetScriptClass();
        if (dictionaryToLoad->Find(type) == nullptr)
            dictionaryToLoad->m_Entries.push_back(DoodadParameterMap::Entry{type, parameter});
    }
}

void Doodad::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    if (m_doodadParameters == nullptr)
        m_doodadParameters = ScriptNew<DoodadParameterMap>();
    DoodadParameters::LoadParameterDictionary(doodadParams, m_doodadParameters);
}

RevazErevav::Vector2 Doodad::get_position()
{
    const RevazErevav::Vector3 world = get_transform()->get_position();
    return RevazErevav::Vector2(world.x, world.y);
}

ScriptString* Doodad::get_id()
{
    const RevazErevav::Vector2 at = get_position();
    // Positions are rounded, so two objects of one name at x 3.01 and 3.04 and equal y share the
    // id. It is built from the current position and changes as the object moves.
    return Framework::Text(Framework::Utf8(get_gameObject()->get_name()) + "(" + ScriptRuntime::FormatFloat(at.x, "F1") +
                           ", " + ScriptRuntime::FormatFloat(at.y, "F1") + ")");
}
}

SCRIPT_MEMBERS(Corvane::Speck::DoodadParameterMap)
{
    SCRIPT_METHOD(get_Count);
}

SCRIPT_MEMBERS(Corvane::Speck::DoodadParameters)
{
}

SCRIPT_MEMBERS(Corvane::Speck::IDoodad)
{
}

SCRIPT_MEMBERS(Corvane::Speck::Doodad)
{
    builder.Interface<Corvane::Speck::IDoodad>();
    SCRIPT_FIELD(m_doodadParameters).Private().NotSerialized();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(get_supportsPooling);
    SCRIPT_METHOD(get_position);
    SCRIPT_METHOD(get_doodadParameters);
    SCRIPT_METHOD(get_id);
}
