/*
 * Sets up a room of enemies and follows the movement states of some of them. Start initialises the
 * hero, then the enemies already in the scene, then a copy of each family prefab. Update polls the
 * copies and logs a state name when it differs from the last one logged. The scene's own enemies
 * in m_npcs are initialised but not followed.
 */
#include "Assets/Demos/Game/Probes/FamiliesStarter.h"

#include <string>

#include "Game/Characters/Npc.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/Debug.h"

void FamiliesStarter::Start()
{
    if (Corvane::Speck::Tobbin* hero = Corvane::Speck::Tobbin::get_instance())
        hero->Init();
    else
        RevazErevav::Debug::LogError(Framework::Text("FamiliesStarter: the room has no hero"));
    for (int32_t i = 0; m_npcs != nullptr && i < m_npcs->GetLength(); ++i)
        if (Corvane::Speck::Npc* npc = (*m_npcs)[i]; Framework::IsAlive(npc))
            npc->OnInit(nullptr);

    // Both arrays have one slot per family, so the index i means the same family in m_families,
    // m_familySpots, m_placed and m_loggedStates. A family skipped below leaves its slot unfilled,
    // and Update passes over it.
    const int32_t families = m_families != nullptr ? m_families->GetLength() : 0;
    m_placed = ScriptNewArray<Corvane::Speck::Npc*>(families);
    m_loggedStates = ScriptNewArray<ScriptString*>(families);
    for (int32_t i = 0; i < families; ++i)
    {
        RevazErevav::GameObject* prefab = (*m_families)[i];
        // With three families and two spots, indexes 0 and 1 are placed and index 2 logs the
        // error; the loop goes on, so one bad entry does not stop the others.
        if (!Framework::IsAlive(prefab) || m_familySpots == nullptr || i >= m_familySpots->GetLength())
        {
            RevazErevav::Debug::LogError(Framework::Text("FamiliesStarter: family " + std::to_string(i) +
                                                         " has no prefab or no spot"));
            continue;
        }
        auto* copy = FrameworkViewAs<RevazErevav::GameObject>(RevazErevav::Object::Instantiate(
            prefab, (*m_familySpots)[i], RevazErevav::Quaternion::get_identity()));
        // Passing true keeps the copy at its spot in the world, wherever this object stands.
        copy->get_transform()->SetParent(get_transform(), true);
        Corvane::Speck::Npc* npc = copy->GetComponent<Corvane::Speck::Npc>();
        // A copy with no Npc on its own object stays in the room, but is neither initialised nor
        // logged.
        if (npc == nullptr)
            continue;
        npc->OnInit(nullptr);
        (*m_placed)[i] = npc;
    }
}

void FamiliesStarter::Update()
{
    for (int32_t i = 0; m_placed != nullptr && i < m_placed->GetLength(); ++i)
    {
        Corvane::Speck::Npc* npc = (*m_placed)[i];
        // The enemy may be gone, or may have no movement controller or machine; it is then skipped
        // for this frame and tried again on the next.
        if (!Framework::IsAlive(npc) || npc->get_movementController() == nullptr ||
            npc->get_movementController()->get_movementFsm() == nullptr)
            continue;
        ScriptString* state = npc->get_movementController()->get_movementFsm()->get_ActiveStateName();
        // The names are compared as text, not as pointers. States are sampled once a frame, so one
        // entered and left between two samples gives no line.
        if (state == nullptr || Framework::Utf8(state) == Framework::Utf8((*m_loggedStates)[i]))
            continue;
        (*m_loggedStates)[i] = state;
        RevazErevav::Debug::Log(Framework::Text(Framework::Utf8(npc->get_npcId()) + ": " + Framework::Utf8(state)));
    }
}

SCRIPT_MEMBERS(FamiliesStarter)
{
    SCRIPT_FIELD(m_npcs);
    SCRIPT_FIELD(m_families);
    SCRIPT_FIELD(m_familySpots);
    SCRIPT_FIELD(m_placed).Private().NotSerialized();
    SCRIPT_FIELD(m_loggedStates).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
