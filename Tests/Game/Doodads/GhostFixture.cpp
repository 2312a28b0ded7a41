/*
 * Builds a ghost on an inactive object, so that its fade time and art prefab are already set when
 * activation wakes it and it can make its art.
 */
#include "Tests/Game/Doodads/GhostFixture.h"

namespace ghost_fixture
{
using RevazErevav::GameObject;

Corvane::Speck::Ghost* GhostTest::MakeGhost(float seconds)
{
    GameObject* art = Object("GhostArt");
    art->AddComponent<KeptAlphaArt>();
    GameObject* object = Object("Ghost");
    object->SetActive(false);
    auto* ghost = object->AddComponent<Corvane::Speck::Ghost>();
    ghost->m_timeToAppear = seconds;
    ghost->m_ghostAnimationPrefab = art->GetComponent<KeptAlphaArt>();
    object->SetActive(true);
    return ghost;
}
}

SCRIPT_MEMBERS(ghost_fixture::KeptAlphaArt)
{
    SCRIPT_FIELD(alpha);
}
