/*
 * Turns a placement into a live doodad parented to it and hands that doodad the placement's
 * parameter components. A prefab without pooling is instantiated in Awake and initialised in
 * Start, while a pooled one goes through both steps in Init and is given back in Exit. Awake has
 * to run before either path, because it collects the parameters that InitDoodads passes on. The
 * steps are linked by doodadInstance and the list of Doodad components found on it.
 */
#include "Game/Doodads/DoodadPlacement.h"

#include <string>

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/DoodadBase/IDoodad.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/AutoRotate.h"
#include "Game/Presentation/PrefabPool.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
void DoodadPlacement::Awake()
{
    m_cachedTransform = get_transform();
    m_allDoodadParameters = get_gameObject()->GetComponents<DoodadParameters>();
    // This must come before CreateInstance: it destroys the doodads found below this object, and
    // the new instance would be among them.
    DestroyExistingDoodads();
    if (m_prefabToInstantiate != nullptr && !m_prefabToInstantiate->get_supportsPooling())
        CreateInstance();
    else if (m_prefabToInstantiate == nullptr && RevazErevav::Debug::get_isDebugBuild())
        DisplayErrorSpinningCube();
    // The doodad plane is z = 0. An instance made above is already a child and moves along: a
    // placement at z = 5 creates it at 5, then both end at 0.
    RevazErevav::Vector3 at = m_cachedTransform->get_position();
    if (at.z != 0.0f)
        m_cachedTransform->set_position(RevazErevav::Vector3(at.x, at.y, 0.0f));
}

void DoodadPlacement::Start()
{
    // A pooled instance is left out because Init has its own call to InitDoodads.
    if (doodadInstance != nullptr && !doodadInstance->get_supportsPooling())
        InitDoodads();
}

void DoodadPlacement::Init()
{
    // Placements without pooling, or without a prefab, do nothing here, so the manager can call
    // Init on its whole list without sorting it.
    if (PrefabPools())
    {
        CreateInstance();
        InitDoodads();
    }
}

void DoodadPlacement::Exit()
{
    // An instance without pooling stays where it is when the room is left.
    if (doodadInstance != nullptr && doodadInstance->get_supportsPooling())
        PrefabPool::Return(doodadInstance);
}

// Needs a prefab; both callers test for one first.
void DoodadPlacement::CreateInstance()
{
    RevazErevav::Transform* own = get_transform();
    const RevazErevav::Vector3 position = own->get_position();
    const RevazErevav::Quaternion rotation = own->get_rotation();
    if (m_prefabToInstantiate->get_supportsPooling())
        doodadInstance = ScriptCastTo<Doodad>(PrefabPool::Get(m_prefabToInstantiate, position, rotation));
    else
        doodadInstance = ScriptCastTo<Doodad>(RevazErevav::Object::Instantiate(m_prefabToInstantiate, position, rotation));
    doodadInstance->get_gameObject()->set_name(m_prefabToInstantiate->get_gameObject()->get_name());
    RevazErevav::Transform* made = doodadInstance->get_transform();
    made->set_parent(own);
    // Set after the parenting, which may change the local scale. At 1 the placement's own scale
    // decides the size: a placement scaled by 2 doubles the doodad.
    made->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
    // The object may carry several Doodad components, and doodadInstance is just one of them; the
    // list lets InitDoodads reach the others.
    m_doodadComponentsOnInstance = doodadInstance->get_gameObject()->GetComponents<Doodad>();
}

void DoodadPlacement::InitDoodads()
{
    if (doodadInstance == nullptr || m_doodadComponentsOnInstance == nullptr)
        return;
    for (Doodad* doodad : *m_doodadComponentsOnInstance)
        static_cast<IDoodad*>(doodad)->OnInit(m_allDoodadParameters);
}

// A missing object shows in debug builds as a cube turning by real time, so it turns while paused.
void DoodadPlacement::DisplayErrorSpinningCube()
{
    Framework::LogWarning(Framework::EngineTimePrefix() + "DoodadPlacement " +
                          Framework::Utf8(get_gameObject()->get_name()) + " has no doodad prefab to place!");
    RevazErevav::GameObject* cube = RevazErevav::GameObject::CreatePrimitive(RevazErevav::PrimitiveType::Cube);
    RevazErevav::Transform* cubeTransform = cube->get_transform();
    cubeTransform->set_parent(get_transform());
    cubeTransform->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    // This is the world rotation, so the cube starts upright however the placement itself is
    // turned.
    cubeTransform->set_rotation(RevazErevav::Quaternion::get_identity());
    cubeTransform->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
    auto* spin = cube->AddComponent<AutoRotate>();
    spin->speed = 90.0f;
    spin->axis = RevazErevav::Vector3(0.0f, 0.0f, 1.0f);
    spin->useRealTime = true;
}

// Editor previews saved with the level go, last found first.
void DoodadPlacement::DestroyExistingDoodads()
{
    ScriptArrayOf<Doodad*>* previews = get_gameObject()->GetComponentsInChildren<Doodad>();
    if (previews == nullptr)
        return;
    // An object with two Doodad components is listed twice. Destroying it for one entry leaves the
    // other dead, which is why each entry is tested right before use.
    for (int32_t i = previews->GetLength() - 1; i >= 0; --i)
        if (Framework::IsAlive((*previews)[i]))
            DestroyImmediate((*previews)[i]->get_gameObject());
}
}

SCRIPT_MEMBERS(Corvane::Speck::DoodadPlacement)
{
    SCRIPT_FIELD(m_prefabToInstantiate);
    SCRIPT_FIELD(m_prefabGuid);
    SCRIPT_FIELD(m_prefabPath);
    // From here on the fields are runtime state filled by Awake and CreateInstance; only the three
    // prefab fields above are stored.
    SCRIPT_FIELD(m_cachedTransform).Private().NotSerialized();
    SCRIPT_FIELD(m_allDoodadParameters).Private().NotSerialized();
    SCRIPT_FIELD(m_doodadComponentsOnInstance).Private().NotSerialized();
    SCRIPT_FIELD(doodadInstance).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(Exit);
    SCRIPT_METHOD(get_doodadInstance);
    SCRIPT_METHOD(set_doodadInstance);
}
