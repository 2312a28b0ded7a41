// Helpers the sources of BackgroundPresenter, BackgroundView and GameplayBackgrounds share.
#pragma once

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/World/GameplayBackgrounds.h"
#include "Game/World/SpeckRoom.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

inline bool SameText(ScriptString* a, ScriptString* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return ScriptStringEqual()(a, b);
}

// Both kinds: a new zone swaps the backdrop, every room moves it under itself and may hide it.
template <class Backgrounds>
void HandleRoomChangeOf(Backgrounds& backgrounds, SpeckRoom* room)
{
    if (!Framework::IsAlive(room))
        return;
    ScriptString* zoneName = room->get_zoneName();
    if (!SameText(zoneName, backgrounds.m_previousZoneName))
    {
        backgrounds.ChangeBackground(zoneName);
        backgrounds.m_previousZoneName = zoneName;
    }
    backgrounds.RecenterBackground(room);
    if (Framework::IsAlive(backgrounds.m_activeBackgroundObject))
        backgrounds.m_activeBackgroundObject->SetActive(!room->m_disableDefaultBackground);
}

inline std::string BackgroundName(ScriptString* zoneName)
{
    return Framework::Utf8(zoneName) + GameplayBackgrounds::kBackgroundSuffix;
}

inline SE::Vector3 UnderTheRoom(SpeckRoom* room, float depth)
{
    const SE::Bounds bounds = room->get_bounds();
    return SE::Vector3(bounds.get_center().x, bounds.get_min().y + GameplayBackgrounds::kAboveRoomBottom, depth);
}

// Objects by name; a second of a name already taken is reported and left out.
template <class Dictionary>
void AddByName(Dictionary* dictionary, SE::GameObject* object, const char* kind)
{
    ScriptString* name = object->get_name();
    if (dictionary->ContainsKey(name))
    {
        Framework::LogError(Framework::TimePrefix() + " " + kind + " " + Framework::Utf8(name) +
                            " is named twice; the second one is left out.");
        return;
    }
    dictionary->Add(name, object);
}
}
