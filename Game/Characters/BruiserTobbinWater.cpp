/*
 * Checks every frame whether the hero's box overlaps this object's box and turns a change between
 * outside and inside into one setting or removal of effect modifiers. Update drives it all:
 * m_isPreviouslyTriggering holds the last frame's answer, which tells an entry from a stay.
 * OnDestroy clears the modifiers as well, because no later Update would do it.
 */
#include "Game/Characters/BruiserTobbinWater.h"

#include <algorithm>

#include "Game/Characters/StatusEffectController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Values/Rect.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;

namespace
{
// Takes x and y of the collider's bounds and drops z, so overlap is judged in the plane. Without a
// box collider it gives false and leaves rect untouched.
bool RectOfBox(SE::GameObject* object, SE::Rect& rect)
{
    auto* box = object->GetComponent<SE::BoxCollider>();
    if (box == nullptr)
        return false;
    const SE::Bounds bounds = box->get_bounds();
    rect = SE::Rect(bounds.get_min().x, bounds.get_min().y, bounds.get_size().x, bounds.get_size().y);
    return true;
}

// Serves both directions: RemoveModifiers passes zeros under the same key that SetModifiers used.
void SetHeroModifiers(Tobbin* hero, float gravity, float jump, float speed)
{
    StatusEffectController* effects = hero->get_statusEffectController();
    if (effects == nullptr)
        return;
    ScriptString* key = Framework::Text(BruiserTobbinWater::_modifierKey);
    effects->SetGravityModifier(key, gravity);
    effects->SetJumpSpeedModifier(key, jump);
    effects->SetMovementSpeedModifier(key, speed);
}
}

void BruiserTobbinWater::Update()
{
    Tobbin* hero = Tobbin::get_instance();
    if (hero == nullptr)
        return;
    SE::Rect water;
    SE::Rect body;
    TobbinStats* stats = hero->get_stats();
    // The two RectOfBox calls fill the rects, so Overlaps must come last. A dying hero or another
    // level counts as outside, which also ends a slowdown that is running.
    const bool inside = stats != nullptr && stats->get_level() == 3 && !hero->get_isDying() &&
                        RectOfBox(get_gameObject(), water) && RectOfBox(hero->get_gameObject(), body) && water.Overlaps(body);
    if (inside)
    {
        if (!m_isPreviouslyTriggering)
        {
            PlaySfx();
            SetModifiers();
        }
        m_isPreviouslyTriggering = true;
        if (TobbinMovementController* movement = hero->get_tobbinMovementController())
        {
            const Vector2 velocity = movement->get_baseVelocity();
            // Limits the fall alone: a speed of -9 becomes -6, while an upward speed of 4 stays 4.
            movement->set_baseVelocity(Vector2(velocity.x, std::max(velocity.y, m_minVerticalVelocity)));
        }
        return;
    }
    if (m_isPreviouslyTriggering)
        RemoveModifiers();
    m_isPreviouslyTriggering = false;
}

void BruiserTobbinWater::OnDestroy()
{
    // The hero may be gone before the water, and SetHeroModifiers needs him.
    if (Tobbin::get_instance() != nullptr)
        RemoveModifiers();
}

void BruiserTobbinWater::SetModifiers()
{
    Tobbin* hero = Tobbin::get_instance();
    SetHeroModifiers(hero, kGravityModifier, kJumpSpeedModifier, kMovementSpeedModifier);
    // Every entry starts the sink at the same speed, however the hero came in.
    if (TobbinMovementController* movement = hero->get_tobbinMovementController())
        movement->set_baseVelocity(Vector2(movement->get_baseVelocity().x, m_minVerticalVelocity));
}

void BruiserTobbinWater::RemoveModifiers()
{
    SetHeroModifiers(Tobbin::get_instance(), 0.0f, 0.0f, 0.0f);
}

void BruiserTobbinWater::PlaySfx()
{
    // The last played time is a field of this object, so two waters do not share the limit.
    AudioSingleton::PlaySoundAtMostEvery(AudioSingletonEnum::WaterSplash, GameTime::get_gameTime(),
                                         splashSfxPlayInterval, splashSfxLastPlayed);
}
}

SCRIPT_MEMBERS(Corvane::Speck::BruiserTobbinWater)
{
    SCRIPT_FIELD(splashSfxLastPlayed).NotSerialized();
    SCRIPT_FIELD(m_isPreviouslyTriggering).Private().NotSerialized();
    SCRIPT_FIELD(m_minVerticalVelocity).Private().NotSerialized();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDestroy);
}
