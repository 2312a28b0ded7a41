/*
 * Ties a RigidSphere to the component's life: Awake creates it and looks up the fixed-update
 * service, and enabling and disabling add and remove a callback on that service. The callback
 * stores the sphere's position before the step's later work, which gives others a previous
 * position to compare with.
 */
#include "Game/Characters/controllers/RigidbodySphereController.h"
#include "Game/Characters/controllers/RigidSphere.h"
#include "Game/Framework/CvCallback.h"

#include "Game/Characters/controllers/BaseController.h"
#include "Game/Characters/controllers/BoxHelper.h"
#include "Game/Characters/controllers/CharacterControllerFaces.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Time/FixedUpdateService.h"
#include "Game/Time/GameTime.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;

// ---------------------------------------------------------------------------------------------

// The component

namespace
{
// The cast is unchecked, so the callback's target must be a RigidSphere.
void RecordSpherePosition(const CvCallback& callback)
{
    static_cast<RigidSphere*>(callback.target)->UpdatePreviousPosition();
}
}

// Subscribing and unsubscribing both build their callback here, so function and target are sure to
// agree. The sphere must already exist.
CvCallback* RigidbodySphereController::PositionRecorder()
{
    return CvCallback::Make(&RecordSpherePosition, m_sphere);
}

void RigidbodySphereController::Awake()
{
    m_sphere = ScriptNew<RigidSphere>(get_gameObject()->GetComponent<SE::SphereCollider>());
    set_baseController(m_sphere);
    // Without the locator the service stays null, and enabling and disabling skip the
    // subscription; this component then records no previous positions.
    m_fixedUpdateService =
        ServiceLocator::get_isEnabled() ? ServiceLocator::get_Get()->GetService<FixedUpdateService>() : nullptr;
}

void RigidbodySphereController::OnEnable()
{
    BaseController::OnEnable();
    if (m_fixedUpdateService != nullptr)
        m_fixedUpdateService->add_EarlyFixedUpdate(PositionRecorder());
}

void RigidbodySphereController::OnDisable()
{
    BaseController::OnDisable();
    if (m_fixedUpdateService != nullptr)
        m_fixedUpdateService->remove_EarlyFixedUpdate(PositionRecorder());
}

void RigidbodySphereController::Update()
{
    // Refreshed each frame for display; nothing here reads it back.
    m_debugVelocityDisplay = get_baseController()->get_velocity();
}
}

SCRIPT_MEMBERS(Corvane::Speck::RigidbodySphereController)
{
    SCRIPT_FIELD(m_debugVelocityDisplay).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_sphere).Private().NotSerialized();
    SCRIPT_FIELD(m_fixedUpdateService).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
}
