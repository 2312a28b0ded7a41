// The view of the world map's scene: its music.
#pragma once

#include "Game/Framework/MBView.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/Audio.h"

namespace RevazErevav
{
class AudioClip;
}

namespace Corvane::Speck
{
class MapPresenter;

class MapSceneView : public MBView
{
    SCRIPT_CLASS(MapSceneView, MBView, kGameAssemblyName, "Corvane.Speck", "MapSceneView")
public:
    RevazErevav::AudioClip* get_mapMusic() const { return m_mapMusic; }

    // Kept for the scene's authors; the code does not read it.
    MapPresenter* m_mapPresenterPrefab = nullptr;
    RevazErevav::AudioClip* m_mapMusic = nullptr;
};
}
