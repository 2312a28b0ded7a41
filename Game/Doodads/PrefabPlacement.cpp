/*
 * Swaps this object for a copy of its prefab during Awake; the copy takes over position, rotation,
 * parent and local scale. Each way out of Awake destroys the placement object, with a warning when
 * there is no live prefab or when no copy results.
 */
#include "Game/Doodads/PrefabPlacement.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
void PrefabPlacement::Awake()
{
    RevazErevav::Transform* own = get_transform();
    // A prefab that was destroyed can still be a non-null pointer, hence the second test.
    if (m_prefabToInstantiate == nullptr || !Framework::IsAlive(m_prefabToInstantiate))
    {
        Framework::LogWarning(Framework::RealTimeAndBlank() + "PrefabPlacement on " +
                              Framework::Utf8(get_gameObject()->get_name()) +
                              " has a null prefab to instantiate. Self destructing.");
        Destroy(get_gameObject());
        return;
    }
    auto* made = ScriptCastTo<RevazErevav::GameObject>(
        Instantiate(m_prefabToInstantiate, own->get_position(), own->get_rotation()));
    if (made == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeAndBlank() + Framework::Utf8(get_gameObject()->get_name()) +
                              " had an error instantiating prefab " +
                              Framework::Utf8(m_prefabToInstantiate->get_name()) + ". Self destructing.");
        Destroy(get_gameObject());
        return;
    }
    RevazErevav::Transform* madeTransform = made->get_transform();
    madeTransform->set_parent(own->get_parent());
    // Copied after the parent is set, so the value is relative to the same parent as the
    // placement's own scale.
    madeTransform->set_localScale(own->get_localScale());
    Destroy(get_gameObject());
}
}

SCRIPT_MEMBERS(Corvane::Speck::PrefabPlacement)
{
    SCRIPT_FIELD(m_prefabToInstantiate);
    SCRIPT_METHOD(Awake);
}
