/*
 * Registers the fields of the parameter records, marking the private ones with SerializeField so
 * that they are stored all the same.
 */
#include "Game/Characters/NpcParameterTypes.h"

#include "ScriptEngine/Attributes.h"

SCRIPT_MEMBERS(Corvane::Speck::SpawnParameter)
{
    SCRIPT_FIELD(waitToActivate);
    SCRIPT_FIELD(activateOnEventId);
}

SCRIPT_MEMBERS(Corvane::Speck::LeftRightBoolParameter)
{
    SCRIPT_FIELD(m_startLeft).Private().Attribute<RevazErevav::SerializeField>();
}

SCRIPT_MEMBERS(Corvane::Speck::NpcEvolvesTobbinParameter)
{
    SCRIPT_FIELD(m_evolvesTobbin).Private().Attribute<RevazErevav::SerializeField>();
}

SCRIPT_MEMBERS(Corvane::Speck::NpcPrefabParameter)
{
    SCRIPT_FIELD(m_npcPrefab).Private().Attribute<RevazErevav::SerializeField>();
    // get_spawnQuantity returns the stored count whatever this flag says, so a reader has to check
    // both.
    SCRIPT_FIELD(m_infiniteSpawns).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_elseSpawnQuantity).Private().Attribute<RevazErevav::SerializeField>();
}
