/*
 * Fills a text once and then animates it from a single elapsed time until the object destroys
 * itself. Init, DisplayString or XP sets the target and the wording; Update then derives position,
 * fade, count and scale from m_elapsedTime each frame. Only the damage form of Init sets m_damage,
 * so healing, gains and plain strings keep their wording and scale. The movement applies to the
 * combatText transform, not to this object's own.
 */
#include "Game/Characters/CombatText.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Math/Interpolate.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"

namespace SE = RevazErevav;

void CombatText::Awake()
{
    SE::Transform* own = get_transform();
    // An object that was already given a parent keeps its place; the rest is for one created loose
    // in the scene.
    if (own->get_parent() != nullptr)
        return;
    if (SE::Camera* camera = SE::Camera::get_main())
        own->set_parent(camera->get_transform());
    if (Corvane::Speck::Tobbin* hero = Corvane::Speck::Tobbin::get_instance())
    {
        const SE::Vector3 at = hero->get_transform()->get_position();
        own->set_position(SE::Vector3(at.x, at.y, 0.0f));
    }
}

void CombatText::Follow(SE::Transform* transformToFollow)
{
    m_transformToFollow = transformToFollow;
}

void CombatText::Show(const std::string& text)
{
    Framework::Required(combatText)->set_text(Framework::Text(text));
}

void CombatText::Init(int32_t originalDamageAmount, int32_t actualDamageAmount, SE::Transform* transformToFollow,
                      bool shake)
{
    // Equal amounts leave both flags false, so the number neither counts nor changes size.
    m_grow = originalDamageAmount < actualDamageAmount;
    m_shrink = actualDamageAmount < originalDamageAmount;
    Follow(transformToFollow);
    Show("-" + std::to_string(originalDamageAmount));
    // Taken once, before Update scales anything, because each frame multiplies this stored scale;
    // reading the current scale there would compound the factor. Show has already passed
    // combatText through Required, so it is used directly here.
    m_originalScale = combatText->get_transform()->get_localScale();
    m_damage = true;
    originalDam = originalDamageAmount;
    actualDam = actualDamageAmount;
    m_shake = shake;
}

void CombatText::Init(int32_t healAmount, SE::Transform* transformToFollow)
{
    Follow(transformToFollow);
    Show("+" + std::to_string(healAmount));
}

void CombatText::DisplayString(ScriptString* text, SE::Transform* transformToFollow)
{
    Follow(transformToFollow);
    Framework::Required(combatText)->set_text(text);
}

void CombatText::XP(int32_t xpAmount, SE::Transform* transformToFollow)
{
    Follow(transformToFollow);
    Show("+" + std::to_string(xpAmount) + " px");
}

void CombatText::Update()
{
    m_elapsedTime += SE::Time::get_deltaTime();
    // The last position is kept so that the text finishes its rise where its target was when that
    // target disappears.
    if (Framework::IsAlive(m_transformToFollow))
        m_lastKnownPosition = m_transformToFollow->get_position();
    float x = 0.0f;
    float y = Interpolate::EaseOutExpo(0.0f, floatHeight, m_elapsedTime, floatTime);
    // The offsets are drawn anew each frame and added to a fresh x and y, so the jitter stays
    // within shakeDistance on each axis and never drifts.
    if (m_shake && m_elapsedTime < floatTime * 0.5f)
    {
        x += shakeDistance * SE::Random::Range(-1.0f, 1.0f);
        y += shakeDistance * SE::Random::Range(-1.0f, 1.0f);
    }
    SE::Transform* text = Framework::Required(combatText)->get_transform();
    text->set_position(m_lastKnownPosition + SE::Vector3(x, y, 0.0f));

    // Held at 0 for the first half second, which keeps the alpha at its starting 1. With a
    // floatTime of 2 the fade then lasts 1 second, from 0.5 to 1.5.
    const float fadeTime = std::max(0.0f, m_elapsedTime - 0.5f);
    SE::Color tint = combatText->get_tintColor();
    tint.a = Interpolate::EaseInExpo(1.0f, -1.0f, fadeTime, floatTime * 0.5f);
    combatText->set_tintColor(tint);

    if (m_damage && (m_grow || m_shrink))
    {
        // The second argument is the change, not the end value: 10 becoming 4 passes 10 and -6.
        // The rounding below goes to the nearest whole number, so 7.6 shows as "-8".
        const float shown = Interpolate::EaseInOutExpo(static_cast<float>(originalDam),
                                                       static_cast<float>(actualDam - originalDam), m_elapsedTime,
                                                       floatTime);
        Show("-" + std::to_string(static_cast<int32_t>(std::lround(shown))));
        // The factor runs from 1 to 2 for a raised damage and from 1 to 0.5 for a reduced one.
        const float scale = Interpolate::EaseInOutExpo(1.0f, m_grow ? 1.0f : -0.5f, m_elapsedTime, floatTime);
        text->set_localScale(m_originalScale * scale);
    }
    // Checked last, so the frame that passes floatTime still gets its final position, tint and
    // number.
    if (m_elapsedTime > floatTime)
        SE::Object::Destroy(get_gameObject());
}

SCRIPT_MEMBERS(CombatText)
{
    SCRIPT_FIELD(combatText);
    SCRIPT_FIELD(floatHeight);
    SCRIPT_FIELD(floatTime);
    SCRIPT_FIELD(shakeDistance);
    SCRIPT_FIELD(m_lastKnownPosition).Private().NotSerialized();
    SCRIPT_FIELD(m_originalScale).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_transformToFollow).Private().NotSerialized();
    SCRIPT_FIELD(m_grow).Private().NotSerialized();
    SCRIPT_FIELD(m_shrink).Private().NotSerialized();
    SCRIPT_FIELD(m_shake).Private().NotSerialized();
    SCRIPT_FIELD(m_damage).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
    builder.Method<static_cast<void (CombatText::*)(int32_t, int32_t, RevazErevav::Transform*, bool)>(&CombatText::Init)>(
        "Init");
    builder.Method<static_cast<void (CombatText::*)(int32_t, RevazErevav::Transform*)>(&CombatText::Init)>("Init");
    SCRIPT_METHOD(DisplayString);
    SCRIPT_METHOD(XP);
    SCRIPT_METHOD(get_originalDam);
    SCRIPT_METHOD(get_actualDam);
}
