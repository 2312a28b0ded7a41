// The world map's icon chain as the map tests build it: each icon on its object at (x, 0), linked
// after the chain's last icon.
#pragma once

#include <vector>

#include "Game/FrontEnd/Map/MapIcon.h"
#include "ScriptEngine/Transform.h"

namespace FrontEndTests
{
inline Corvane::Speck::MapIcon* AddChainIcon(std::vector<Corvane::Speck::MapIcon*>& chain,
                                             RevazErevav::GameObject* object, Corvane::Speck::WorldType world,
                                             int32_t level, float x)
{
    object->get_transform()->set_position(RevazErevav::Vector3(x, 0.0f, 0.0f));
    auto* icon = object->AddComponent<Corvane::Speck::MapIcon>();
    icon->m_world = world;
    icon->m_level = level;
    if (!chain.empty())
    {
        icon->m_previousIcon = chain.back();
        chain.back()->m_nextIcon = icon;
    }
    chain.push_back(icon);
    return icon;
}
}
