/*
 * Describes the villager record to the script runtime: its fields are marked for serialization, so
 * the engine can fill them from an asset, and its getters are exposed as methods.
 */
#include "Game/Progress/VillagerData.h"

#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/Attributes.h"

SCRIPT_MEMBERS(Corvane::Speck::VillagerData)
{
    builder.Serializable();
    // Declared private to scripts although public in C++; the SerializeField attribute is what
    // makes the engine store a private field.
    SCRIPT_FIELD(m_id).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_world).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_level).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_animationPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_isUnique).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_dialogueText).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_portraitId).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(get_id);
    SCRIPT_METHOD(get_world);
    SCRIPT_METHOD(get_level);
    SCRIPT_METHOD(get_animationPrefab);
    SCRIPT_METHOD(get_isUnique);
    SCRIPT_METHOD(get_dialogueText);
    SCRIPT_METHOD(get_portraitId);
}
