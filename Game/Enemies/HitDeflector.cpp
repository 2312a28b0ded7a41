/*
 * Listens to the guard's hit box from Start to OnDestroy and answers each reported hit with a
 * sound, a spark and a log line. The hit box calls GuardGotHit, which hands the striker to
 * Deflect. The box listened to is remembered, so Start subscribes once and OnDestroy leaves the
 * same box.
 */
#include "Game/Enemies/HitDeflector.h"

#include <algorithm>

#include "Game/Characters/HitBox.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// The number that comes with the hit is left unused: no strength of blow changes the sign.
void GuardGotHit(const CvCallback& callback, IDoodad* thingThatHit, float)
{
    static_cast<HitDeflector*>(callback.target)->Deflect(thingThatHit);
}
}

void HitDeflector::Start()
{
    // A set m_listenedTo means Start has already run; a second handler would answer each blow
    // twice.
    if (!Framework::IsAlive(m_hitBox) || !Framework::IsAlive(m_character) || m_listenedTo != nullptr)
        return;
    m_hitBox->Init(static_cast<IDoodad*>(m_character));
    m_hitBox->add_GotHit(CvCallback::Make(&GuardGotHit, this));
    m_listenedTo = m_hitBox;
}

void HitDeflector::OnDestroy()
{
    // The remembered box is used, not m_hitBox, which is a public field and may have been given
    // another box since.
    if (Framework::IsAlive(m_listenedTo))
        m_listenedTo->remove_GotHit(CvCallback::Make(&GuardGotHit, this));
    m_listenedTo = nullptr;
}

void HitDeflector::Deflect(IDoodad* thingThatHit)
{
    if (Framework::IsAlive(m_deflectSfx))
        Audio::AudioManager::PlayOneShot(m_deflectSfx);
    // The guard's own position stands when there is no collider or the striker is gone.
    SE::Vector3 at = get_transform()->get_position();
    SE::Collider* guard = get_gameObject()->GetComponent<SE::Collider>();
    if (Framework::IsAlive(guard) && thingThatHit != nullptr && Framework::IsAlive(thingThatHit->get_gameObject()))
    {
        const SE::Bounds box = guard->get_bounds();
        const SE::Vector2 from = thingThatHit->get_position();
        // Clamping each axis gives the point of the box nearest the striker: a box from (0, 0) to
        // (2, 3) and a striker at (5, 1) give (2, 1). A striker inside the box gives his own
        // position. The depth stays the guard's.
        at = SE::Vector3(std::clamp(from.x, box.get_min().x, box.get_max().x),
                         std::clamp(from.y, box.get_min().y, box.get_max().y), at.z);
    }
    if (Framework::IsAlive(m_sparkPrefab))
        if (auto* spark = FrameworkViewAs<CvAnim>(SE::Object::Instantiate(m_sparkPrefab)))
            spark->PrefabPoolable::get_transform()->set_position(at);
    // The log names the enemy, or the guard's own object when the enemy is gone.
    const std::string name = Framework::IsAlive(m_character) ? Framework::Utf8(m_character->get_gameObject()->get_name())
                                                              : Framework::Utf8(get_gameObject()->get_name());
    Framework::LogInfo(name + " deflects the blow");
}
}

SCRIPT_MEMBERS(Corvane::Speck::HitDeflector)
{
    SCRIPT_FIELD(m_character);
    SCRIPT_FIELD(m_hitBox);
    SCRIPT_FIELD(m_deflectSfx);
    SCRIPT_FIELD(m_sparkPrefab);
    SCRIPT_FIELD(m_listenedTo).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
}
