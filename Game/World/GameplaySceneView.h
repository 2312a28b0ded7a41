// The gameplay scene's view: the hero's prefab.
#pragma once

#include "Game/Framework/MBView.h"

namespace Corvane::Speck
{
class Tobbin;

class GameplaySceneView : public MBView
{
    SCRIPT_CLASS(GameplaySceneView, MBView, kGameAssemblyName, "Corvane.Speck", "GameplaySceneView")
public:
    // Null unless set; GameplayScenePresenter::InstantiateTobbin checks it with IsAlive and places
    // no hero without it.
    Tobbin* get_tobbinPrefab() const { return m_tobbinPrefab; }

    Tobbin* m_tobbinPrefab = nullptr;
};
}
