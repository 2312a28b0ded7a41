/*
 * Implements what placed objects share: loading their parameters, their position and id, access to
 * the progress services, and copying prefabs. OnInit fills the parameter map that GetParameter
 * later reads, so a kind calls it before it asks for a parameter. The copy helpers work in two
 * steps, first creating the copy at the parent's world placement and then attaching it.
 */
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameterMap.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/DoodadBase/IDoodad.h"

#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Presentation/PrefabPoolable.h"
#include "Game/Progress/DoodadHistoryData.h"
#include "Game/Progress/HistoryService.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/SaveService.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
// Reads the parent without a check, so callers first make sure that both arguments are alive. The
// copy is not yet a child of the parent when this returns.
template <class T>
T* CopyUnder(T* prefab, RevazErevav::Transform* parent)
{
    auto* copy = static_cast<T*>(
        RevazErevav::Object::Instantiate(prefab, parent->get_position(), parent->get_rotation()));
    return copy;
}

void HangUnder(RevazErevav::Component* copy, RevazErevav::Transform* parent)
{
    // Attaching with the world placement kept leaves the copy where it was created. The scale is
    // set afterwards, because attaching this way may alter the local scale; with local scale one
    // the copy takes on its parent's scale.
    copy->get_transform()->SetParent(parent, true);
    copy->get_transform()->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
}
}

ScriptArrayOf<System::Type*>* Doodad::get_doodadParameterTypes()
{
    // An empty array rather than null, since CombineTypes warns and adds nothing when given a null
    // array.
    return ScriptNewArray<System::Type*>(0);
}

Anim* Doodad::InstantiateAnim(CvAnim* animPrefab, RevazErevav::Transform* parent)
{
    if (!Framework::IsAlive(animPrefab) || !Framework::IsAlive(parent))
        return nullptr;
    // Copied as a plain object and then viewed as the animation type, so a copy of another kind
    // ends in the null return below.
    auto* copy = FrameworkViewAs<CvAnim>(CopyUnder<RevazErevav::Object>(animPrefab, parent));
    if (copy == nullptr)
        return nullptr;
    HangUnder(copy, parent);
    return copy;
}

RevazErevav::GameObject* Doodad::InstantiateObject(RevazErevav::GameObject* prefab, RevazErevav::Transform* parent)
{
    if (!Framework::IsAlive(prefab) || !Framework::IsAlive(parent))
        return nullptr;
    auto* copy = CopyUnder<RevazErevav::GameObject>(prefab, parent);
    if (copy == nullptr)
        return nullptr;
    // HangUnder takes a component, so the game object is passed through its transform.
    HangUnder(copy->get_transform(), parent);
    return copy;
}

ZiruvoZedez::BoneAnimation* Doodad::InstantiateAnim(ZiruvoZedez::BoneAnimation* animPrefab,
                                                    RevazErevav::Transform* parent)
{
    if (!Framework::IsAlive(animPrefab) || !Framework::IsAlive(parent))
        return nullptr;
    auto* copy = FrameworkViewAs<ZiruvoZedez::BoneAnimation>(CopyUnder<RevazErevav::Object>(animPrefab, parent));
    if (copy == nullptr)
        return nullptr;
    HangUnder(copy, parent);
    return copy;
}

void Doodad::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    // The map is created once and reused when the object is initialised again; loading clears the
    // old entries first.
    if (m_doodadParameters == nullptr)
        m_doodadParameters = ScriptNew<DoodadParameterMap>();
    DoodadParameters::LoadParameterDictionary(doodadParams, m_doodadParameters);
}

RevazErevav::Vector2 Doodad::get_position()
{
    // Drops z, as placed objects are located in the x-y plane.
    const RevazErevav::Vector3 world = get_transform()->get_position();
    return RevazErevav::Vector2(world.x, world.y);
}

ScriptString* Doodad::get_id()
{
    // Built from the current position on each call, so an object that has moved answers with a
    // different id.
    const RevazErevav::Vector2 at = get_position();
    return Framework::Text(Framework::Utf8(get_gameObject()->get_name()) + "(" + ScriptRuntime::FormatFloat(at.x, "F1") +
                           ", " + ScriptRuntime::FormatFloat(at.y, "F1") + ")");
}

InventoryService* Doodad::get_inventory()
{
    return InventoryService::Find();
}

HistoryService* Doodad::get_history()
{
    return HistoryService::Find();
}

DoodadHistoryData* Doodad::get_doodadHistory()
{
    // The history belongs to the save service, so without that service there is none to return.
    SaveService* save = SaveService::Find();
    return save != nullptr ? save->get_doodadHistory() : nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Speck::Doodad)
{
    builder.Interface<Corvane::Speck::IDoodad>();
    // Kept out of serialization because OnInit rebuilds it from the placement.
    SCRIPT_FIELD(m_doodadParameters).Private().NotSerialized();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(get_supportsPooling);
    SCRIPT_METHOD(DrawGizmos);
    SCRIPT_METHOD(get_doodadParameterTypes);
    SCRIPT_METHOD(get_position);
    SCRIPT_METHOD(DoUpdate);
    SCRIPT_METHOD(get_doodadParameters);
    SCRIPT_METHOD(get_id);
    SCRIPT_METHOD(get_inventory);
    SCRIPT_METHOD(get_history);
    SCRIPT_METHOD(get_doodadHistory);
}
