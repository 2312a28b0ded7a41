/*
 * Forwards button clicks, plays click sounds, makes a progress bar settable by pointer, and
 * declares the UI classes to the script runtime. A MultiBtn subscribes to child buttons and raises
 * their Clicked and GotClicked events as its own, limited by frame; CvMultiBtn builds it on first
 * request. The sound component listens to its button between OnEnable and OnDisable. The bar
 * component finds its references in Start, then turns mouse and touch positions into raycasts
 * against its box collider, whose hits set the bar in fifths.
 */
#include "Game/Framework/UI/Buttons.h"

#include <algorithm>
#include <limits>

#include "Game/Framework/FrameworkGameFunctions.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Time.h"

using RevazErevav::Component;
using RevazErevav::Transform;

namespace
{
using Corvane::UI::MultiBtn;

// A child's click, passed on once per frame.
void ChildClicked(const CvCallback& self)
{
    auto* button = static_cast<MultiBtn*>(self.target);
    const int32_t frame = RevazErevav::Time::get_frameCount();
    // If two children are clicked in frame 120, the first click is raised and stores 120; the
    // second finds 120 >= 120 and is dropped.
    if (button->m_lastClickedFrameCount >= frame)
        return;
    RaiseEvent(button->Clicked);
    button->m_lastClickedFrameCount = frame;
}

void ChildGotClicked(const CvCallback& self, ScriptObject*, ScriptObject* args)
{
    auto* button = static_cast<MultiBtn*>(self.target);
    const int32_t frame = RevazErevav::Time::get_frameCount();
    // Counted apart from Clicked, so one event of each kind can pass in the same frame.
    if (button->m_lastGotClickedFrameCount >= frame)
        return;
    // Listeners see the MultiBtn as the sender instead of the child, while the args pass through
    // unchanged.
    RaiseEvent<ScriptObject*, ScriptObject*>(button->GotClicked, button, args);
    button->m_lastGotClickedFrameCount = frame;
}

void PlayClickSound(const CvCallback& self)
{
    static_cast<CvUIBtnClickSound*>(self.target)->PlaySound();
}

// Gives an empty text for a null pointer, so Start can log references it did not find.
std::string TextOf(RevazErevav::Object* object)
{
    return object != nullptr ? Framework::Utf8(object->ToString()) : std::string();
}
}

namespace Corvane::UI
{
MultiBtn::MultiBtn(ScriptArrayOf<CvUIBtn*>* childButtons, Transform* thisTransform)
{
    m_transform = thisTransform;
    for (int32_t i = 0; i < childButtons->GetLength(); ++i)
    {
        CvUIBtn* child = (*childButtons)[i];
        // The button on the MultiBtn's own transform is left out, so that it listens to its
        // children and not to itself. Children are read only here; a button added later is not
        // subscribed.
        if (Framework::ObjectEquals(child->Component::get_transform(), thisTransform))
            continue;
        child->add_Clicked(CvCallback::Make(&ChildClicked, this));
        child->add_GotClicked(CvCallback::Make(&ChildGotClicked, this));
    }
}
}

Corvane::UI::UIBtn* CvUIBtn::Button()
{
    return Framework::Required(get_button());
}

// A null button is ignored, so callers need no check of their own. To remove a handler, pass a
// callback matching the one added.
void SubscribeGotClicked(CvUIBtn* button, CvCallback* callback, bool add)
{
    if (button == nullptr)
        return;
    if (add)
        button->add_GotClicked(callback);
    else
        button->remove_GotClicked(callback);
}

Corvane::UI::UICheckbx* CvUICheckbx::Checkbox()
{
    return Framework::Required(get_checkbox());
}

Corvane::UI::UIProgBar* CvUIProgBar::ProgBar()
{
    return Framework::Required(get_progBar());
}

Corvane::UI::UIBtn* CvMultiBtn::get_button()
{
    // Created on demand and then kept, so the children are searched and subscribed once. A second
    // MultiBtn would subscribe to them again.
    if (m_button == nullptr)
        m_button = ScriptNew<Corvane::UI::MultiBtn>(GetComponentsInChildren<CvUIBtn>(), Component::get_transform());
    return m_button;
}

void CvUIBtnClickSound::OnEnable()
{
    m_button = CvUtils::GetComponent<CvUIBtn>(get_gameObject());
    if (m_button != nullptr)
        m_button->add_Clicked(CvCallback::Make(&PlayClickSound, this));
}

void CvUIBtnClickSound::OnDisable()
{
    // Function and target must be the same pair as in OnEnable for the removal to match. Without
    // it, a disabled component would still play its sound, and enabling it again would add a
    // second handler.
    if (m_button != nullptr)
        m_button->remove_Clicked(CvCallback::Make(&PlayClickSound, this));
}

void CvUIBtnClickSound::PlaySound()
{
    // With no live sound assigned, the click stays silent.
    if (Framework::IsAlive(m_clickedSfx))
        FrameworkGame::PlayOneShot(m_clickedSfx);
}

void CvUIProgBarTouch::Start()
{
    m_cachedProgBar = CvUtils::GetComponent<CvUIProgBar>(get_gameObject());
    m_cachedBoxCollider = CvUtils::GetComponent<RevazErevav::BoxCollider>(get_gameObject());
    // An assigned camera is kept; the search through the parents is only the fallback.
    if (!Framework::IsAlive(m_touchCamera))
        m_touchCamera = get_gameObject()->GetComponentInParent<RevazErevav::Camera>();
    // SetFromScreenPoint needs all three references, so if one is missing the component logs what
    // it has and removes itself, leaving the game object in place.
    if (!Framework::IsAlive(m_touchCamera) || m_cachedProgBar == nullptr || !Framework::IsAlive(m_cachedBoxCollider))
    {
        RevazErevav::Debug::Log(Framework::Text(
            std::to_string(RevazErevav::Time::get_frameCount()) + " CvUIProgBarTouch on " +
            Framework::Utf8(get_gameObject()->get_name()) +
            " is self destructing because something is unexpectantly null. m_touchCamera: " + TextOf(m_touchCamera) +
            ", m_cachedProgBar: " + TextOf(m_cachedProgBar) + ", m_cachedBoxCollider: " + TextOf(m_cachedBoxCollider)));
        RevazErevav::Object::Destroy(this);
    }
    // May be null; SetFromScreenPoint checks before selecting.
    m_buttonKeys = FrameworkGame::ButtonKeysOf(get_gameObject());
}

void CvUIProgBarTouch::Update()
{
    using RevazErevav::Input;
    // True in each frame while the button is held, so dragging keeps moving the value.
    if (Input::GetMouseButton(0))
        SetFromScreenPoint(Input::get_mousePosition());
    if (Input::get_touchCount() < 1)
        return;
    ScriptArrayOf<RevazErevav::Touch>* touches = Input::get_touches();
    // Each touch that hits sets the value anew, so with several fingers on the bar the last in the
    // array decides. Touches also come after the mouse and override it.
    for (int32_t i = 0; i < touches->GetLength(); ++i)
    {
        const RevazErevav::Vector2 position = (*touches)[i].get_position();
        SetFromScreenPoint(RevazErevav::Vector3(position.x, position.y, 0.0f));
    }
}

void CvUIProgBarTouch::SetFromScreenPoint(RevazErevav::Vector3 position)
{
    RevazErevav::RaycastHit hit{};
    // A point that misses the collider leaves the bar and the key selection as they were.
    if (!m_cachedBoxCollider->Raycast(m_touchCamera->ScreenPointToRay(position), hit,
                                      std::numeric_limits<float>::max()))
        return;
    const RevazErevav::Bounds area = m_cachedBoxCollider->get_bounds();
    const float min = area.get_min().x;
    const float max = area.get_max().x;
    // Measures the hit along world x and rounds to the nearest fifth. With min 2, max 12 and a hit
    // at 6.4, 4.4 * 5 / 10 gives 2.2, which rounds to 2 and sets the bar to 0.4.
    const int32_t steps = RevazErevav::Mathf::RoundToInt((hit.get_point().x - min) * 5.0f / (max - min));
    m_cachedProgBar->set_pctFull(std::clamp(static_cast<float>(steps) / 5.0f, 0.0f, 1.0f));
    if (m_buttonKeys != nullptr)
        FrameworkGame::SelectButtonKeys(m_buttonKeys);
}

// These types are declared without members; several of them are named as interfaces by the classes
// further down.
SCRIPT_MEMBERS(Clippable) {}
SCRIPT_MEMBERS(Corvane::UI::UIHidable) {}
SCRIPT_MEMBERS(Corvane::UI::UITintable) {}
SCRIPT_MEMBERS(Corvane::UI::UIRect) {}
SCRIPT_MEMBERS(Corvane::UI::UIHasInit) {}
SCRIPT_MEMBERS(Corvane::UI::UIClickable) {}
SCRIPT_MEMBERS(Corvane::UI::UIText) {}
SCRIPT_MEMBERS(Corvane::UI::UIBtn) {}
SCRIPT_MEMBERS(Corvane::UI::UICheckbx) {}
SCRIPT_MEMBERS(Corvane::UI::UIToggle) {}
SCRIPT_MEMBERS(Corvane::UI::UIProgBar) {}
SCRIPT_MEMBERS(Corvane::UI::UIList) {}

SCRIPT_MEMBERS(Corvane::UI::CvUIRect)
{
    builder.Abstract();
    builder.Interface<Corvane::UI::UIRect>();
}

SCRIPT_MEMBERS(CvUIBtn)
{
    builder.Abstract();
    // The same helper serves MultiBtn, so both kinds of button declare the same contracts.
    Corvane::UI::DeclareButtonContracts(builder);
}

SCRIPT_MEMBERS(CvUICheckbx)
{
    builder.Abstract();
    builder.Interface<Corvane::UI::UICheckbx>();
    builder.Interface<Corvane::UI::UIClickable>();
    builder.Interface<Corvane::UI::UIHidable>();
}

SCRIPT_MEMBERS(CvUIProgBar)
{
    builder.Abstract();
    Corvane::UI::DeclareProgBarContracts(builder);
}

SCRIPT_MEMBERS(CvUIHidable)
{
    builder.Interface<Corvane::UI::UIHidable>();
}

SCRIPT_MEMBERS(Corvane::UI::MultiBtn)
{
    Corvane::UI::DeclareButtonContracts(builder);
    SCRIPT_FIELD(m_lastClickedFrameCount).Private();
    SCRIPT_FIELD(m_lastGotClickedFrameCount).Private();
    // The transform is the contract base's member, seen as the class's own.
    builder.Field("m_transform", static_cast<RevazErevav::Transform* Corvane::UI::MultiBtn::*>(
                                     &Corvane::UI::MultiBtn::m_transform))
        .Private();
}

SCRIPT_MEMBERS(CvMultiBtn)
{
    // Not serialized, since get_button rebuilds it from the current children when it is null.
    SCRIPT_FIELD(m_button).NotSerialized();
}

SCRIPT_MEMBERS(CvUIBtnClickSound)
{
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<CvUIBtn>());
    SCRIPT_FIELD(m_clickedSfx);
    SCRIPT_FIELD(m_button).NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(PlaySound);
}

SCRIPT_MEMBERS(CvUIProgBarTouch)
{
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<RevazErevav::BoxCollider>());
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<CvUIProgBar>());
    // Left serialized, unlike the cached fields below, so that a camera assigned beforehand
    // reaches Start.
    SCRIPT_FIELD(m_touchCamera);
    SCRIPT_FIELD(m_cachedProgBar).NotSerialized();
    SCRIPT_FIELD(m_cachedBoxCollider).NotSerialized();
    SCRIPT_FIELD(m_buttonKeys).NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
