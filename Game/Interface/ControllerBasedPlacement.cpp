/*
 * Places a button icon and tells its animator which input source is in use. Awake makes the icon
 * from the prefab and hangs it under this object, OnEnable sets one bool for the source that
 * ButtonInput reports, and OnDisable clears them all. The source is read only in OnEnable, so a
 * change of controller shows after the next disabling and enabling.
 */
#include "Game/Interface/ControllerBasedPlacement.h"

#include <numbers>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Input/ButtonInput.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

namespace SE = RevazErevav;

namespace Corvane::Speck
{
// These defaults must match bool parameters of the icon's animator; being serialized, they can be
// replaced on each object.
ControllerBasedPlacement::ControllerBasedPlacement()
    : m_xboxParameter(Framework::Text("xbox")),
      m_playstationParameter(Framework::Text("playstation")),
      m_keyboardParameter(Framework::Text("keyboard")),
      m_wiiParameter(Framework::Text("wii"))
{
}

void ControllerBasedPlacement::Awake()
{
    SE::Transform* self = get_transform();
    SE::Object* made = m_buttonIconPrefab != nullptr
                           ? Instantiate(m_buttonIconPrefab, self->get_position(), self->get_rotation())
                           : nullptr;
    // An unset prefab arrives here as null and takes the warning below, which leaves the component
    // without an icon.
    m_instance = ScriptCastTo<SE::Animator>(made);
    if (m_instance == nullptr)
    {
        Framework::LogWarning("ControllerBasedPlacement " + Framework::Utf8(get_gameObject()->get_name()) +
                              " had a problem instantiating it's Animator prefab.");
        return;
    }
    m_instance->get_transform()->set_parent(self);
    // Set after the parenting, which can rewrite the local scale to preserve the world size; in
    // the other order the icon could end up with a different scale.
    m_instance->get_transform()->set_localScale(SE::Vector3{1.0f, 1.0f, 1.0f});
}

void ControllerBasedPlacement::OnEnable()
{
    // Without its icon there is nothing to show. A prefab that gave none was reported by Awake; an
    // icon destroyed since is reported here, once, and forgotten.
    if (!Framework::IsAlive(m_instance))
    {
        // A destroyed object leaves a pointer that is not null although IsAlive is false, which
        // tells a lost icon from one that was never made.
        if (m_instance != nullptr)
            Framework::LogWarning("ControllerBasedPlacement " + Framework::Utf8(get_gameObject()->get_name()) +
                                  " lost its button icon and shows no controller.");
        m_instance = nullptr;
        return;
    }
    // A source without a case of its own keeps this parameter.
    ScriptString* parameter = m_playstationParameter;
    switch (ButtonInput::get_inputSource())
    {
    case InputType::Xbox:
        parameter = m_xboxParameter;
        break;
    case InputType::WiiU:
        parameter = m_wiiParameter;
        break;
    case InputType::Keyboard:
        parameter = m_keyboardParameter;
        break;
    default:
        break;
    }
    m_instance->SetBool(parameter, true);
}

void ControllerBasedPlacement::OnDisable()
{
    if (!Framework::IsAlive(m_instance))
        return;
    // Clears every parameter, not just the one set, because the input source may have changed
    // since OnEnable; a bool left true would then compete with the next one.
    for (ScriptString* parameter : {m_keyboardParameter, m_xboxParameter, m_playstationParameter, m_wiiParameter})
        m_instance->SetBool(parameter, false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ControllerBasedPlacement)
{
    SCRIPT_FIELD(m_buttonIconPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_xboxParameter).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_playstationParameter).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_keyboardParameter).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_wiiParameter).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_instance).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
