/*
 * Finds a screen prefab by its object's name. The first call walks m_guiPrefabs once and keeps the
 * live, uniquely named ones in m_presenterPrefabs; later calls search only that list, so prefabs
 * added to m_guiPrefabs afterwards are not found.
 */
#include "Game/Interface/GuiView.h"

#include <string>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/MBPresenter.h"

namespace Corvane::Speck
{
MBPresenter* GuiView::FindPresenterPrefab(const ScriptString* name)
{
    if (!m_presenterPrefabsBuilt)
    {
        // Set before the loop, because the duplicate check below calls this same method; with the
        // flag still false that call would start gathering again, without end.
        m_presenterPrefabsBuilt = true;
        if (m_guiPrefabs != nullptr)
            for (MBPresenter* prefab : *m_guiPrefabs)
            {
                if (!Framework::IsAlive(prefab))
                    continue;
                if (FindPresenterPrefab(prefab->get_name()) != nullptr)
                {
                    Framework::LogError("GuiView has a second screen prefab named " + Framework::Utf8(prefab->get_name()) +
                                        "; the first one is kept.");
                    continue;
                }
                m_presenterPrefabs.push_back(prefab);
            }
    }
    const std::string wanted = Framework::Utf8(name);
    // Liveness is tested again, since a prefab may have been destroyed after it was gathered.
    for (MBPresenter* prefab : m_presenterPrefabs)
        if (Framework::IsAlive(prefab) && Framework::Utf8(prefab->get_name()) == wanted)
            return prefab;
    return nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Speck::GuiView)
{
    SCRIPT_FIELD(m_guiPrefabs);
    SCRIPT_FIELD(m_menuPauseSfx);
    SCRIPT_METHOD(get_menuPauseSfx);
}
