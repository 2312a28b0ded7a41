/*
 * Indexes a list of prefabs by name on demand: the getter builds the dictionary on its first call
 * and hands the same one back afterwards. The build reads the serialized prefab list and skips
 * entries that are no longer alive; calling it directly replaces the dictionary with a new one.
 */
#include "Game/World/BackgroundView.h"

#include "Game/Framework/FrameworkObjects.h"
#include "Game/World/BackgroundSupport.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

BackgroundView::Dictionary* BackgroundView::get_backgroundPrefabDictionary()
{
    if (m_backgroundPrefabDictionary == nullptr)
        CreateBackgroundPrefabDictionary();
    return m_backgroundPrefabDictionary;
}

void BackgroundView::CreateBackgroundPrefabDictionary()
{
    // Assigned before the list is checked, so a null list leaves an empty dictionary and the
    // getter does not build again on each call.
    m_backgroundPrefabDictionary = ScriptNew<Dictionary>();
    if (m_backgroundPrefabs == nullptr)
        return;
    for (int32_t i = 0; i < m_backgroundPrefabs->Count(); ++i)
        if (SE::GameObject* prefab = (*m_backgroundPrefabs)[i]; Framework::IsAlive(prefab))
            AddByName(m_backgroundPrefabDictionary, prefab, "Background prefab");
}
}

SCRIPT_MEMBERS(Corvane::Speck::BackgroundView)
{
    SCRIPT_FIELD(m_defaultBackgroundPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_backgroundPrefabs).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_backgroundPrefabDictionary).Private().NotSerialized();
    SCRIPT_METHOD(get_defaultBackgroundPrefab);
    SCRIPT_METHOD(get_backgroundPrefabDictionary);
    SCRIPT_METHOD(CreateBackgroundPrefabDictionary);
}
