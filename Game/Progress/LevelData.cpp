/*
 * Gives a level its display name and its place in the order of levels, and registers its fields
 * and getters with the script runtime. LevelDatabase::Sort relies on CompareTo for its ordering.
 */
#include "Game/Progress/LevelData.h"

#include "Game/Items/Ids.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Attributes.h"

namespace Corvane::Speck
{
ScriptString* LevelData::get_name() const
{
    return Localization::Get(!Ids::Empty(m_nameId) ? m_nameId : m_title);
}

int32_t LevelData::CompareTo(ScriptObject* o)
{
    // Whatever does not view as a LevelData, null included, ranks before this level.
    auto* other = ScriptViewAs<LevelData>(o);
    if (other == nullptr)
        return 1;
    // Debug is settled before the worlds are compared, so its place at the end does not depend on
    // its value in the enum.
    const bool mineDebug = m_world == WorldType::debug;
    const bool otherDebug = other->m_world == WorldType::debug;
    if (mineDebug != otherDebug)
        return mineDebug ? 1 : -1;
    if (m_world != other->m_world)
        return m_world < other->m_world ? -1 : 1;
    // Compared with less-than and not by subtraction, which could overflow. In the same world,
    // level 2 against level 5 gives -1.
    if (m_level != other->m_level)
        return m_level < other->m_level ? -1 : 1;
    return 0;
}
}

SCRIPT_MEMBERS(Corvane::Speck::LevelData)
{
    builder.Serializable();
    SCRIPT_FIELD(m_title).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_nameId).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_world).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_level).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_startPosition).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(startFacingLeft);
    SCRIPT_FIELD(m_preloadedSceneName).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_preloadedInScene).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_universePrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(get_title);
    SCRIPT_METHOD(get_world);
    SCRIPT_METHOD(get_level);
    SCRIPT_METHOD(get_startPosition);
    SCRIPT_METHOD(get_universePrefab);
    SCRIPT_METHOD(get_name);
    SCRIPT_METHOD(get_isTown);
    SCRIPT_METHOD(CompareTo);
}
