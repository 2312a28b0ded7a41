/*
 * Takes a block through rest, warning, fall and return, held in startedFalling and m_isFalling
 * with two deadlines on the game clock. HandleHit decides whether a contact is a landing and calls
 * Fall, which sets both deadlines; DoUpdate compares them with the clock. When a warning ends,
 * DoUpdate also calls Fall on a neighbour at either side, so the collapse travels along a row, one
 * warning time per block. Awake must run before the others, since it finds the collider and body
 * they use.
 */
#include "Game/Doodads/CrumblingPlatform.h"

#include <cmath>
#include <string>

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/controllers/BaseController.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Time/GameTime.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "ScriptEngine/LayerMask.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
using RevazErevav::Vector3;

namespace
{
// One bit for each layer that CheckLayer accepts. The two lists must stay in step, or a block on
// an accepted layer would be missed by its neighbours' rays.
constexpr int32_t kCrumblingPlatformLayers =
    (1 << TobbinLayers::_ignoreTobbin) | (1 << TobbinLayers::_terrain) | (1 << TobbinLayers::_ignoreProjectiles);

}

void CrumblingPlatform::Awake()
{
    m_cachedCollider = get_gameObject()->GetComponent<RevazErevav::Collider>();
    m_cachedRigidbody = get_gameObject()->GetComponent<RevazErevav::Rigidbody>();
}

void CrumblingPlatform::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    CharacterControllerHitDoodad::OnInit(doodadParams);
    startedFalling = false;
    m_isFalling = false;
    m_fallWarningTime = kFallWarningTime;
    // The place and scale at this moment are what ResetPlatform returns to, so the object must be
    // positioned before OnInit. Only x and y are kept; the block comes back at z 0.
    const Vector3 at = get_transform()->get_position();
    originalPosition = RevazErevav::Vector2(at.x, at.y);
    originalScale = get_transform()->get_localScale();
    Framework::Required(m_cachedRigidbody)->Sleep();
}

void CrumblingPlatform::HandleHit(RevazErevav::GameObject* g)
{
    Tobbin* hero = Tobbin::get_instance();
    if (startedFalling || hero == nullptr || g != hero->get_gameObject())
        return;
    // Only from above: the hero's origin at or over the top, and not on his way up.
    if (Framework::Required(m_cachedCollider)->get_bounds().get_max().y > hero->get_transform()->get_position().y)
        return;
    BaseController* controller = Framework::Required(hero->get_tobbinMovementController())->get_controller();
    if (Framework::Required(controller)->get_velocity().y > 0.0f)
        return;
    // Made on first use and then shared by all platforms, so its contents hold only until the next
    // probe and are read at once below.
    if (m_cachedBottomHits == nullptr)
        m_cachedBottomHits = ScriptNewArray<RevazErevav::RaycastHit>(kBottomHitCount);
    // Height and speed do not prove that he stands on this block, as he could be above it on
    // another one. The probe under his feet must report this very collider.
    const int32_t count = controller->GetBottomHits(m_cachedBottomHits);
    // The index is held below the buffer's size as well as the count, so a count above 3 cannot
    // read past the end.
    for (int32_t i = 0; i < count && i < kBottomHitCount; ++i)
        if ((*m_cachedBottomHits)[i].get_collider() == m_cachedCollider)
        {
            Fall();
            return;
        }
}

void CrumblingPlatform::Fall()
{
    // A neighbour can call this on a block that is already crumbling. Returning here keeps its
    // deadlines from moving and stops two adjacent blocks from setting each other off again and
    // again.
    if (startedFalling)
        return;
    if (m_fallSfx != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(m_fallSfx);
    startedFalling = true;
    m_fallGameTime = GameTime::get_gameTime() + m_fallWarningTime;
    // A stored respawn time that is no number would keep the platform out of play for good (no
    // time reaches its reset): it counts as the default.
    float respawnTime = m_respawnTime;
    if (std::isnan(respawnTime))
    {
        Framework::LogError("Crumbling platform " + Framework::Utf8(get_gameObject()->get_name()) +
                            " has a respawn time that is no number; it comes back after " +
                            std::to_string(static_cast<int>(kDefaultRespawnTime)) + " s");
        respawnTime = kDefaultRespawnTime;
    }
    // Counted from the start of the fall, not from the landing: with the defaults, a landing at
    // 10.0 falls at 10.15 and returns at 15.15.
    m_respawnGameTime = m_fallGameTime + respawnTime;
}

void CrumblingPlatform::DoUpdate()
{
    if (!startedFalling)
        return;
    const float now = GameTime::get_gameTime();
    if (now >= m_fallGameTime)
    {
        // The return is tested only on a frame after the one that began the fall, so even a
        // respawn time of 0 gives at least one frame of falling.
        if (m_isFalling)
        {
            if (now >= m_respawnGameTime)
                ResetPlatform();
        }
        else
        {
            m_isFalling = true;
            // Only left and right are searched, so blocks above or below are not set off by this
            // one.
            for (Vector3 direction : {Vector3(-1.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)})
                if (CrumblingPlatform* neighbor = CheckForPlatform(direction))
                    neighbor->Fall();
        }
    }
    // Tested afresh because the branches above can change it: a fall that has just begun releases
    // the body in this same frame, and a block just reset keeps the resting state ResetPlatform
    // gave it.
    if (m_isFalling)
    {
        // Set on every falling frame, so the body is held as soon as a pause is seen and let go
        // again when it ends.
        m_cachedRigidbody->set_isKinematic(GameplayManager::IsGameplayPaused());
        m_cachedRigidbody->set_useGravity(true);
        // Switched off after the neighbour search above, which casts from the centre of this
        // collider's bounds.
        m_cachedCollider->set_enabled(false);
    }
    CheckLayer();
}

// Reports only and leaves the layer as it is. DoUpdate calls it on each frame from the start of
// the warning, so a wrong layer is logged repeatedly.
void CrumblingPlatform::CheckLayer()
{
    const int32_t layer = get_gameObject()->get_layer();
    if (layer == TobbinLayers::_ignoreTobbin || layer == TobbinLayers::_terrain ||
        layer == TobbinLayers::_ignoreProjectiles)
        return;
    Framework::LogError(Framework::RealTimeAndBlank() +
                        "Crumbling Block is always expecting to be ignore tobbin or terrain or ignore projectiles. "
                        "Instead it is " +
                        Framework::Utf8(RevazErevav::LayerMask::LayerToName(layer)));
}

CrumblingPlatform* CrumblingPlatform::CheckForPlatform(Vector3 direction)
{
    // All hits are taken, not just the nearest, because the block's own collider or plain terrain
    // could come first and hide the neighbour. The length counts from the centre: for a block 1
    // unit wide, 0.75 reaches 0.25 past its edge.
    ScriptArrayOf<RevazErevav::RaycastHit>* hits = RevazErevav::Physics::RaycastAll(
        Framework::Required(m_cachedCollider)->get_bounds().get_center(), direction, kNeighborRayLength,
        kCrumblingPlatformLayers);
    if (hits == nullptr)
        return nullptr;
    for (const RevazErevav::RaycastHit& hit : *hits)
    {
        RevazErevav::Collider* collider = hit.get_collider();
        CrumblingPlatform* other =
            collider != nullptr ? collider->get_gameObject()->GetComponent<CrumblingPlatform>() : nullptr;
        // A cast that reports the platform's own collider must not make it its own neighbour.
        if (other != nullptr && other != this)
            return other;
    }
    return nullptr;
}

void CrumblingPlatform::ResetPlatform()
{
    startedFalling = false;
    m_isFalling = false;
    // Held and without gravity before it is moved, so the body does not go on falling from its
    // starting place.
    m_cachedRigidbody->set_isKinematic(true);
    m_cachedRigidbody->set_useGravity(false);
    m_cachedCollider->set_enabled(true);
    get_transform()->set_position(Vector3(originalPosition.x, originalPosition.y, 0.0f));
    get_transform()->set_localScale(Vector3(kRespawnStartScale, kRespawnStartScale, kRespawnStartScale));
    // Grows back to the scale kept by OnInit, not to 1, so a block placed at scale (2, 1, 1)
    // regains that shape.
    TweenScale::Begin(get_gameObject(), kRespawnTweenSeconds, originalScale);
}
}

SCRIPT_MEMBERS(Corvane::Speck::CrumblingPlatform)
{
    SCRIPT_FIELD(m_respawnTime);
    SCRIPT_FIELD(m_fallWarningTime);
    SCRIPT_FIELD(m_fallSfx);
    // From here to originalScale the fields are run-time state, filled by Awake, OnInit, Fall and
    // DoUpdate, and are not stored.
    SCRIPT_FIELD(m_isFalling).Private().NotSerialized();
    SCRIPT_FIELD(m_fallGameTime).Private().NotSerialized();
    SCRIPT_FIELD(m_respawnGameTime).Private().NotSerialized();
    SCRIPT_FIELD(m_cachedCollider).Private().NotSerialized();
    SCRIPT_FIELD(m_cachedRigidbody).Private().NotSerialized();
    SCRIPT_FIELD(startedFalling).Private().NotSerialized();
    SCRIPT_FIELD(originalPosition).Private().NotSerialized();
    SCRIPT_FIELD(originalScale).Private().NotSerialized();
    SCRIPT_METHOD(Fall);
    SCRIPT_METHOD(CheckForPlatform);
    SCRIPT_METHOD(ResetPlatform);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(get_startedFalling);
    SCRIPT_METHOD(get_originalPosition);
    SCRIPT_METHOD(get_originalScale);
}
