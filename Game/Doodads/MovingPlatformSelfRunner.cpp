/*
 * Follows the platform's own position and passes each change on to MoveCharacters from the late
 * fixed-update callback. Awake finds the platform and the service, OnEnable takes the starting
 * position and subscribes, and OnDisable unsubscribes. m_frameStartPosition holds the position up
 * to which movement has been reported.
 */
#include "Game/Doodads/MovingPlatformSelfRunner.h"

#include "Game/Doodads/MovingPlatformSupport.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Time/FixedUpdateService.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;

namespace
{
// The target is the pointer given to Make in OnEnable, a MovingPlatformSelfRunner, so the cast
// holds.
void CallRecordPosition(const CvCallback& callback)
{
    static_cast<MovingPlatformSelfRunner*>(callback.target)->RecordPosition();
}

void CallMovePlatform(const CvCallback& callback)
{
    static_cast<MovingPlatformSelfRunner*>(callback.target)->MovePlatform();
}
}

Vector2 MovingPlatformSelfRunner::CurrentPosition()
{
    return Flat2(get_transform()->get_position());
}

void MovingPlatformSelfRunner::Awake()
{
    MovingPlatform* platform = get_gameObject()->GetComponent<MovingPlatform>();
    if (!ServiceLocator::get_isEnabled() || platform == nullptr)
    {
        // Removes this component only, not its object. The service pointer is still null here, so
        // OnEnable and OnDisable subscribe and remove nothing.
        Destroy(this);
        return;
    }
    // Set before the service, so a non-null service implies a platform; MovePlatform relies on
    // that.
    m_platformToRun = platform;
    m_fixedUpdateService = ServiceLocator::get_Get()->GetService<FixedUpdateService>();
    Framework::LogInfo(std::string("Found FixedUpdateService: ") +
                       (m_fixedUpdateService != nullptr ? Framework::Utf8(m_fixedUpdateService->get_name()) : "null"));
}

void MovingPlatformSelfRunner::OnEnable()
{
    m_frameStartPosition = CurrentPosition();
    if (m_fixedUpdateService == nullptr)
        return;
    m_fixedUpdateService->add_EarlyFixedUpdate(CvCallback::Make(&CallRecordPosition, this));
    m_fixedUpdateService->add_LateFixedUpdate(CvCallback::Make(&CallMovePlatform, this));
}

void MovingPlatformSelfRunner::OnDisable()
{
    // The service can be destroyed before this component, leaving a pointer that is not null but
    // no longer alive.
    if (m_fixedUpdateService == nullptr || !Framework::IsAlive(m_fixedUpdateService))
        return;
    // Names the same function and target as OnEnable did, to identify the callback to remove.
    m_fixedUpdateService->remove_EarlyFixedUpdate(CvCallback::Make(&CallRecordPosition, this));
    m_fixedUpdateService->remove_LateFixedUpdate(CvCallback::Make(&CallMovePlatform, this));
}

void MovingPlatformSelfRunner::MovePlatform()
{
    const Vector2 position = CurrentPosition();
    const Vector2 displacement = position - m_frameStartPosition;
    if (displacement != Vector2(0.0f, 0.0f))
        m_platformToRun->MoveCharacters(displacement);
    // Moved on with every call, so each stretch counts once: going from 10 to 10.5 reports 0.5,
    // and the next call measures from 10.5.
    m_frameStartPosition = position;
}
}

SCRIPT_MEMBERS(Corvane::Speck::MovingPlatformSelfRunner)
{
    SCRIPT_FIELD(m_frameStartPosition).Private().NotSerialized();
    SCRIPT_FIELD(m_platformToRun).Private().NotSerialized();
    SCRIPT_FIELD(m_fixedUpdateService).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(RecordPosition);
    SCRIPT_METHOD(MovePlatform);
}
