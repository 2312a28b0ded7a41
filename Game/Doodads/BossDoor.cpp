/*
 * Moves a door by elapsed time rather than by its animation. Open and Close raise one of two
 * exclusive flags, restart the shared clock, store the callback and play a clip; Update then adds
 * up frame time and, once the stored time has passed, switches the collider and calls back. The
 * clip's own length is not consulted, so the stored times have to match the art.
 */
#include "Game/Doodads/BossDoor.h"

#include <cmath>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
void BossDoor::Awake()
{
    elapsedTime = 0.0f;
    opening = false;
    closing = false;
    SetSolid(false);
}

// Without a collider on the door's own object this does nothing; the timing and the callbacks run
// on regardless.
void BossDoor::SetSolid(bool solid)
{
    if (RevazErevav::Collider* collider = get_gameObject()->GetComponent<RevazErevav::Collider>())
        collider->set_enabled(solid);
}

Anim* BossDoor::get_doorAnim()
{
    // Null comes back while no prefab is set, so callers must allow for a door without art.
    if (m_doorAnim == nullptr && m_doorAnimPrefab != nullptr)
    {
        RevazErevav::Transform* own = get_transform();
        auto* made = ScriptCastTo<CvAnim>(
            Instantiate(m_doorAnimPrefab, own->get_position(), RevazErevav::Quaternion::get_identity()));
        if (made != nullptr)
        {
            made->get_transform()->set_parent(own);
            // Set after parenting, so the art takes on the door's scale whatever its prefab's was.
            made->get_transform()->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
            m_doorAnim = made;
        }
    }
    return m_doorAnim;
}

// A door without art still moves; the missing art is logged instead of raised to the caller.
void BossDoor::PlayOnArt(ScriptString* clip)
{
    Anim* art = get_doorAnim();
    if (art == nullptr)
    {
        Framework::LogError(Framework::EngineTimePrefix() + "BossDoor " +
                            Framework::Utf8(get_gameObject()->get_name()) + " has no art to play its clip on.");
        return;
    }
    art->Play(clip);
}

// A stored time that is no number never compares as passed, so the movement would never complete
// and its callback never run: it completes in the next frame instead.
void BossDoor::WarnIfNoNumber(float seconds, const char* which, const char* completes)
{
    if (!std::isnan(seconds))
        return;
    Framework::LogError(Framework::EngineTimePrefix() + "BossDoor " +
                        Framework::Utf8(get_gameObject()->get_name()) + " has " + which +
                        " that is not a number; it " + completes + " at once.");
}

// The collider stays as it is until the time has passed, so a closed door still blocks while it
// opens. Calling Open or Close during a movement restarts the clock, and the interrupted movement
// never reports its completion.
void BossDoor::Open(CvCallback* callback)
{
    opening = true;
    closing = false;
    elapsedTime = 0.0f;
    openCallback = callback;
    WarnIfNoNumber(m_openTime, "an opening time", "opens");
    PlayOnArt(m_openClipName);
}

void BossDoor::Close(CvCallback* callback)
{
    opening = false;
    closing = true;
    elapsedTime = 0.0f;
    closeCallback = callback;
    WarnIfNoNumber(m_closeTime, "a closing time", "closes");
    PlayOnArt(m_closeClipName);
}

void BossDoor::Update()
{
    if (!opening && !closing)
        return;
    elapsedTime += RevazErevav::Time::get_deltaTime();
    // The test is strict: with an opening time of 0.5 and frames of 0.25, the sums 0.25 and 0.5 do
    // not pass, and the door opens on the third frame, at 0.75.
    if (opening && (elapsedTime > m_openTime || std::isnan(m_openTime)))
    {
        SetSolid(false);
        // Cleared before the call, because the callback may itself call Open or Close; clearing it
        // afterwards would cancel an Open made there.
        opening = false;
        if (openCallback != nullptr)
            openCallback->Call<void>();
    }
    else if (closing && (elapsedTime > m_closeTime || std::isnan(m_closeTime)))
    {
        SetSolid(true);
        closing = false;
        if (closeCallback != nullptr)
            closeCallback->Call<void>();
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::BossDoor)
{
    SCRIPT_FIELD(m_doorAnimPrefab);
    SCRIPT_FIELD(m_openClipName);
    SCRIPT_FIELD(m_openTime);
    SCRIPT_FIELD(m_closeClipName);
    SCRIPT_FIELD(m_closeTime);
    SCRIPT_FIELD(openCallback).Private().NotSerialized();
    SCRIPT_FIELD(closeCallback).Private().NotSerialized();
    SCRIPT_FIELD(opening).Private().NotSerialized();
    SCRIPT_FIELD(closing).Private().NotSerialized();
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Open);
    SCRIPT_METHOD(Close);
}
