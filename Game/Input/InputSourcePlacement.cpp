/*
 * Puts a device-specific prefab into the scene. Awake asks ButtonInput for the device kind,
 * PickPrefab chooses the prefab, and InstantiateAndAttach creates it under the transform from
 * PickParent. Reset and OnValidate fill in the parent fields, and ParentField gives them and
 * PickParent one shared mapping from kind to field.
 */
#include "Game/Input/InputSourcePlacement.h"

#include <string>

#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Physics/TobbinLayers.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
// Returns the address of the field, not its value, so that Reset and OnValidate can write through
// it. A kind without a case gives null.
RevazErevav::Transform** InputSourcePlacement::ParentField(InputType kind)
{
    switch (kind)
    {
    case InputType::Xbox: return &m_xboxParent;
    case InputType::Playstation: return &m_playstationParent;
    case InputType::Keyboard: return &m_keyboardParent;
    case InputType::WiiU: return &m_wiiParent;
    case InputType::Touch: return &m_touchParent;
    }
    return nullptr;
}

RevazErevav::GameObject* InputSourcePlacement::PickPrefab(InputType kind)
{
    switch (kind)
    {
    case InputType::Xbox: return m_xboxPrefab;
    case InputType::Playstation: return m_playstationPrefab;
    case InputType::Keyboard: return m_keyboardPrefab;
    case InputType::WiiU: return m_wiiPrefab;
    case InputType::Touch: return m_touchPrefab;
    }
    // Only a kind without a case gets this far. A known kind whose prefab field is empty returns
    // null above without a warning.
    RevazErevav::Debug::LogWarning(Framework::Text("InputSourcePlacement " + Framework::Utf8(get_gameObject()->get_name()) +
                                                   " does not recognize platform " +
                                                   std::to_string(static_cast<int32_t>(kind))));
    return nullptr;
}

RevazErevav::Transform* InputSourcePlacement::PickParent(InputType kind)
{
    RevazErevav::Transform** field = ParentField(kind);
    // Three cases fall back to the component's own transform: an unknown kind, an unset parent and
    // a parent destroyed since it was set. The result can therefore be used without a null check.
    if (field == nullptr || *field == nullptr || !Framework::IsAlive(*field))
        return get_transform();
    return *field;
}

void InputSourcePlacement::InstantiateAndAttach(RevazErevav::GameObject* prefab)
{
    RevazErevav::Transform* parent = PickParent(ButtonInput::get_inputSource());
    RevazErevav::Object* made = Instantiate(prefab, parent->get_position(), parent->get_rotation());
    auto* instance = FrameworkViewAs<RevazErevav::GameObject>(made);
    if (instance == nullptr)
    {
        RevazErevav::Debug::LogWarning(Framework::Text(
            std::to_string(RevazErevav::Time::get_frameCount()) + " InputSourcePlacement " +
            Framework::Utf8(get_gameObject()->get_name()) +
            " received a null instante when attempting to instantiate a prefab."));
        return;
    }
    // The whole new hierarchy takes the parent's layer, replacing whatever layers the prefab
    // carried.
    TobbinLayers::SetAllChildrenToLayer(instance->get_transform(), parent->get_gameObject()->get_layer());
    instance->get_transform()->set_parent(parent);
    // Set after attaching, so the local scale ends at 1 whatever set_parent did to it; the
    // instance then follows the parent's scale.
    instance->get_transform()->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
}

void InputSourcePlacement::Awake()
{
    // A prefab destroyed since the scene named it counts as none, as an empty field does.
    if (RevazErevav::GameObject* prefab = PickPrefab(ButtonInput::get_inputSource()); Framework::IsAlive(prefab))
        InstantiateAndAttach(prefab);
}

// Overwrites all five parents, including any already chosen, unlike OnValidate.
void InputSourcePlacement::Reset()
{
    // ParentField's result is dereferenced unchecked, so each kind in this list needs a case
    // there; the same holds for the list in OnValidate.
    for (InputType kind : {InputType::Xbox, InputType::Playstation, InputType::Keyboard, InputType::WiiU, InputType::Touch})
        *ParentField(kind) = get_transform();
}

void InputSourcePlacement::OnValidate()
{
    for (InputType kind : {InputType::Xbox, InputType::Playstation, InputType::Keyboard, InputType::WiiU, InputType::Touch})
    {
        RevazErevav::Transform** field = ParentField(kind);
        // Only unset parents are filled, so a chosen one survives validation.
        if (*field == nullptr)
            *field = get_transform();
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::InputSourcePlacement)
{
    SCRIPT_FIELD(m_xboxPrefab);
    SCRIPT_FIELD(m_xboxParent);
    SCRIPT_FIELD(m_playstationPrefab);
    SCRIPT_FIELD(m_playstationParent);
    SCRIPT_FIELD(m_keyboardPrefab);
    SCRIPT_FIELD(m_keyboardParent);
    SCRIPT_FIELD(m_wiiPrefab);
    SCRIPT_FIELD(m_wiiParent);
    SCRIPT_FIELD(m_touchPrefab);
    SCRIPT_FIELD(m_touchParent);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(OnValidate);
}
