// The view of the in-game screens: their prefabs by name and the sounds of the menus.
#pragma once

#include "Game/Framework/MBPresenter.h"
#include "Game/Framework/MBView.h"
#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Speck
{
class GuiView : public MBView
{
    SCRIPT_CLASS(GuiView, MBView, kGameAssemblyName, "Corvane.Speck", "GuiView")
public:
    RevazErevav::AudioClip* get_menuPauseSfx() const { return m_menuPauseSfx; }
    // The screen prefab whose object has the name, or none; the prefabs by name are gathered on the
    // first call (a second prefab of a name is refused with an error).
    MBPresenter* FindPresenterPrefab(const ScriptString* name);

    ScriptArrayOf<MBPresenter*>* m_guiPrefabs = nullptr;
    RevazErevav::AudioClip* m_menuPauseSfx = nullptr;
    ScriptVector<MBPresenter*> m_presenterPrefabs;
    bool m_presenterPrefabsBuilt = false;
};
}
