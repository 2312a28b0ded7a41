/*
 * Covers the screen by growing a box made from a prefab and uncovers it by shrinking that box.
 * Each half gives the box its start scale, end scale and duration, then StartHalf resets the clock
 * and enables the component. Update does not watch the box: it measures real time by itself and
 * raises the event of the half that m_in names once the duration has passed.
 */
#include "Game/Interface/SquareIrisTransition.h"

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Interface/GameplayHUDPresenter.h"
#include "Game/Presentation/AutoScaleUtility.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
SE::Vector3 FullFrameScale()
{
    // A main camera is required. An aspect of 1.5 gives a scale of 2304 by 1536.
    const float aspect = Framework::Required(SE::Camera::get_main())->get_aspect();
    return SE::Vector3(aspect * SquareIrisTransition::kFrameHeight, SquareIrisTransition::kFrameHeight, 1.0f);
}
}

void SquareIrisTransition::CreateBox(SE::Transform* parent)
{
    m_createdBox = FrameworkViewAs<AutoScaleUtility>(SE::Object::Instantiate(Framework::Required(spiralBoxPrefab)));
    SE::Transform* box = Framework::Required(m_createdBox)->get_transform();
    box->set_parent(parent);
    // Set after parenting, so that the offset counts from the new parent.
    box->set_localPosition(SE::Vector3(0.0f, 0.0f, -100.0f));
}

void SquareIrisTransition::StartHalf(bool covering)
{
    m_elapsedTime = 0.0f;
    // The clock starts from now; an old reading would count the idle time since the last half as
    // elapsed.
    m_realTimelLastFrame = SE::Time::get_realtimeSinceStartup();
    set_enabled(true);
    m_in = covering;
}

void SquareIrisTransition::TransitionIn()
{
    // A frame still on screen from an earlier cover would stay there for good: it goes first.
    if (Framework::IsAlive(m_createdBox))
        SE::Object::Destroy(m_createdBox->get_gameObject());
    auto* hud = CvUtils::FindObjectOfType<GameplayHUDPresenter>();
    CreateBox(Framework::IsAlive(hud) ? hud->get_transform() : Framework::Required(SE::Camera::get_main())->get_transform());
    m_createdBox->startScale = SE::Vector3(0.0f, 0.0f, 0.0f);
    m_createdBox->endScale = FullFrameScale();
    m_createdBox->timeToScale = kHalfSeconds;
    StartHalf(true);
}

void SquareIrisTransition::TransitionOut()
{
    // Uncovering without an earlier cover makes a box under this object, which then shrinks from
    // full size.
    if (!Framework::IsAlive(m_createdBox))
        CreateBox(get_transform());
    m_createdBox->endScale = SE::Vector3(0.0f, 0.0f, 0.0f);
    // The ends are those of TransitionIn swapped, and the scaling is started explicitly below.
    m_createdBox->startScale = FullFrameScale();
    m_createdBox->timeToScale = kHalfSeconds;
    m_createdBox->Scale();
    StartHalf(false);
}

void SquareIrisTransition::Update()
{
    const float now = SE::Time::get_realtimeSinceStartup();
    m_elapsedTime += now - m_realTimelLastFrame;
    m_realTimelLastFrame = now;
    // The half ends at the first update at or past one second: 0.98 s waits, and 0.03 s more ends
    // it.
    if (m_elapsedTime < kHalfSeconds)
        return;
    if (m_in)
        DispatchTransitionInCompleteEvent();
    else
    {
        if (Framework::IsAlive(m_createdBox))
            SE::Object::Destroy(m_createdBox->get_gameObject());
        // Cleared before the event is raised, so listeners run with no box recorded.
        m_createdBox = nullptr;
        DispatchTransitionOutCompleteEvent();
    }
    set_enabled(false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SquareIrisTransition)
{
    SCRIPT_FIELD(spiralBoxPrefab);
    SCRIPT_FIELD(m_in).Private().NotSerialized();
    SCRIPT_FIELD(m_realTimelLastFrame).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_createdBox).Private().NotSerialized();
    SCRIPT_METHOD(TransitionIn);
    SCRIPT_METHOD(TransitionOut);
    SCRIPT_METHOD(Update);
}
