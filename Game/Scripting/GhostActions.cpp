/*
 * Spawns a ghost from a prefab looked up by name, and shows or hides the ghosts already in the
 * scene. CreateAndShowGhost gets the prefab from the registered ScriptingPrefabs, places a copy in
 * the active room and stays unfinished until the ghost's callback reaches HandleGhostShown. The
 * appear and disappear actions walk the scene's ghosts and finish in the same call. The catalogue
 * is shared through the static m_instance, and its prefab array is turned into a name map at the
 * first lookup.
 */
#include "Game/Scripting/GhostActions.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Doodads/Ghost.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/Universe.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
// The cast relies on the callback's target being a CreateAndShowGhost, so pair this function only
// with such an action, as OnEnter does.
void GhostShown(const CvCallback& callback)
{
    static_cast<CreateAndShowGhost*>(callback.target)->HandleGhostShown();
}

ScriptArrayOf<Ghost*>* SceneGhosts()
{
    return RevazErevav::Object::FindObjectsOfType<Ghost>();
}

// Warns that the ghost cannot be made, and why.
void CannotMakeGhost(const char* missing)
{
    Framework::LogWarning(Framework::EngineTimePrefix() + "Cannot create the ghost: " + missing + ".");
}
}

void ScriptingPrefabs::Awake()
{
    if (m_instance == nullptr)
        m_instance = this;
}

void ScriptingPrefabs::OnDestroy()
{
    // Only the registered catalogue clears the pointer; a duplicate that is destroyed must not
    // unregister the one in use.
    if (m_instance == this)
        m_instance = nullptr;
}

ScriptingPrefabs* ScriptingPrefabs::get_instance()
{
    // Serves callers that come before Awake by searching the scene. The result is kept, and is
    // null when the search finds no catalogue.
    if (m_instance == nullptr)
        m_instance = RevazErevav::Object::FindObjectOfType<ScriptingPrefabs>();
    return m_instance;
}

ScriptingPrefabs::PrefabMap* ScriptingPrefabs::get_prefabDictionary()
{
    if (m_prefabDictionary != nullptr)
        return m_prefabDictionary;
    m_prefabDictionary = ScriptNew<PrefabMap>();
    // The null test in the loop condition makes a catalogue without an array give an empty map.
    for (int32_t i = 0; m_scriptingPrefabs != nullptr && i < m_scriptingPrefabs->GetLength(); ++i)
    {
        // A destroyed prefab has no name to ask: it is passed over like a missing one, instead of
        // raising half-way and leaving the map without the prefabs after it.
        RevazErevav::GameObject* prefab = (*m_scriptingPrefabs)[i];
        // Add raises on a key already present, hence the ContainsKey test: prefabs named A, B, A
        // give two entries, with the first A kept.
        if (Framework::IsAlive(prefab) && !m_prefabDictionary->ContainsKey(prefab->get_name()))
            m_prefabDictionary->Add(prefab->get_name(), prefab);
    }
    // The map now holds the prefabs, so the array is emptied. Later calls return the finished map,
    // and prefabs put in the array after this are not picked up.
    m_scriptingPrefabs = ScriptNewArray<RevazErevav::GameObject*>(0);
    return m_prefabDictionary;
}

RevazErevav::GameObject* ScriptingPrefabs::GetPrefab(ScriptString* name)
{
    RevazErevav::GameObject* prefab = nullptr;
    // The null test comes first because a dictionary lookup raises on a null key.
    if (name != nullptr && get_prefabDictionary()->TryGetValue(name, &prefab))
        return prefab;
    Framework::LogWarning(Framework::EngineTimePrefix() + "Could not find prefab with name " +
                          (name != nullptr ? Framework::Utf8(name) : std::string()) + ".");
    return nullptr;
}

void CreateAndShowGhost::OnEnter()
{
    ScriptingPrefabs* catalogue = ScriptingPrefabs::get_instance();
    RevazErevav::GameObject* prefab =
        catalogue != nullptr ? catalogue->GetPrefab(Framework::Text(_ghostDadPrefabName)) : nullptr;
    Universe* universe = Universe::get_instance();
    SpeckRoom* room = universe != nullptr ? universe->get_activeRoom() : nullptr;
    const bool byRoom = FlagParameter(m_roomInsteadOfTobbinOffset);
    // The flag only chooses what the offset is measured from; the copy is parented to the room
    // either way.
    RevazErevav::Component* anchor = byRoom ? static_cast<RevazErevav::Component*>(room) : Tobbin::get_instance();
    if (catalogue == nullptr || prefab == nullptr || room == nullptr || anchor == nullptr)
    {
        // Names the first thing missing, in this order. For an absent prefab GetPrefab has already
        // logged its own warning, so two appear.
        CannotMakeGhost(catalogue == nullptr ? "no scripting prefabs"
                        : prefab == nullptr  ? "no ghost prefab"
                        : room == nullptr    ? "no active room"
                                             : "no hero");
        Finish();
        return;
    }
    const RevazErevav::Vector3 at = anchor->get_transform()->get_position();
    const RevazErevav::Vector2 offset = VectorParameter(m_offset);
    // The anchor's depth is dropped: an anchor at (3, 2, 5) with offset (1, -0.5) puts the ghost
    // at (4, 1.5, 0).
    auto* made = static_cast<RevazErevav::GameObject*>(RevazErevav::Object::Instantiate(
        prefab, RevazErevav::Vector3(at.x + offset.x, at.y + offset.y, 0.0f), RevazErevav::Quaternion::get_identity()));
    made->get_transform()->set_parent(room->get_doodadParent());
    Ghost* ghost = made->GetComponent<Ghost>();
    if (ghost == nullptr || ghost->get_ghostAnimation() == nullptr)
    {
        // A copy that can never show stays out of the room.
        CannotMakeGhost("the prefab has no ghost with art");
        RevazErevav::Object::Destroy(made);
        Finish();
        return;
    }
    ghost->FaceTobbin();
    // No Finish here: the callback ends the action, which keeps the script waiting until the ghost
    // reports that it is shown.
    ghost->ShowGhost(CvCallback::Make(&GhostShown, this));
}

// A ghost without art (warned about when it woke) cannot show or hide: it is passed over so the
// others still do, instead of one raising and holding up the script.
void GhostAppearAction::OnEnter()
{
    ScriptArrayOf<Ghost*>* ghosts = SceneGhosts();
    for (int32_t i = 0; ghosts != nullptr && i < ghosts->GetLength(); ++i)
        if ((*ghosts)[i]->get_ghostAnimation() != nullptr)
            (*ghosts)[i]->ShowGhost(nullptr);
    // No callback was passed, so the action does not wait for the ghosts; a scene without ghosts
    // finishes just the same.
    Finish();
}

void GhostDisappearAction::OnEnter()
{
    ScriptArrayOf<Ghost*>* ghosts = SceneGhosts();
    for (int32_t i = 0; ghosts != nullptr && i < ghosts->GetLength(); ++i)
        if ((*ghosts)[i]->get_ghostAnimation() != nullptr)
            (*ghosts)[i]->HideGhost();
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::ScriptingPrefabs)
{
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_FIELD(m_scriptingPrefabs);
    // Built at run time from the serialized array, so it is not stored with the level.
    SCRIPT_FIELD(m_prefabDictionary).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::CreateAndShowGhost)
{
    SCRIPT_FIELD(m_offset);
    SCRIPT_FIELD(m_roomInsteadOfTobbinOffset);
}

SCRIPT_MEMBERS(Corvane::Speck::GhostAppearAction) {}
SCRIPT_MEMBERS(Corvane::Speck::GhostDisappearAction) {}
