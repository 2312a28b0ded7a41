#include "Game/World/DetectorItem.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
namespace
{
// Bus handlers that reach the detector's overridden operations.
void OnRoomChange(ScriptObject* target, ScriptObject* e)
{
    static_cast<DetectorItem*>(target)->HandleRoomChange(e);
}
void OnQuitToMap(ScriptObject* target, ScriptObject* e)
{
    static_cast<DetectorItem*>(target)->HandleQuitToMap(e);
}
void OnLevelComplete(ScriptObject* target, ScriptObject* e)
{
    static_cast<DetectorItem*>(target)->HandleLevelComplete(e);
}
void OnTobbinDeath(ScriptObject* target, ScriptObject* e)
{
    static_cast<DetectorItem*>(target)->HandleTobbinDeath(e);
}
}

// The handlers stay through OnDisable, so a detector that is disabled and enabled again (with the
// hero's object, say) is already registered: adding them twice would leave one behind its
// OnDestroy, reaching a destroyed detector on every later event.
void DetectorItem::OnEnable()
{
    if (m_listening)
        return;
    m_listening = true;
    EventBus* bus = EventBus::get_instance();
    bus->AddListener<RoomChangeEvent>(EventBusHandler::Make(&OnRoomChange, this));
    bus->AddListener<QuitToMapEvent>(EventBusHandler::Make(&OnQuitToMap, this));
    bus->AddListener<LevelEndReachedEvent>(EventBusHandler::Make(&OnLevelComplete, this));
    bus->AddListener<TobbinDeathEvent>(EventBusHandler::Make(&OnTobbinDeath, this));
}

void DetectorItem::OnDestroy()
{
    if (!m_listening)
        return;
    m_listening = false;
    EventBus* bus = EventBus::get_instance();
    bus->RemoveListener<RoomChangeEvent>(EventBusHandler::Make(&OnRoomChange, this));
    bus->RemoveListener<QuitToMapEvent>(EventBusHandler::Make(&OnQuitToMap, this));
    bus->RemoveListener<LevelEndReachedEvent>(EventBusHandler::Make(&OnLevelComplete, this));
    bus->RemoveListener<TobbinDeathEvent>(EventBusHandler::Make(&OnTobbinDeath, this));
}

void DetectorItem::AttachDetector()
{
    if (m_detectorAnimator == nullptr && m_detectorPopupAnimPrefab != nullptr)
    {
        m_detectorAnimator =
            FrameworkViewAs<RevazErevav::Animator>(RevazErevav::Object::Instantiate(m_detectorPopupAnimPrefab));
        if (m_detectorAnimator != nullptr)
        {
            m_detectorAnimator->get_transform()->set_parent(get_transform());
            m_detectorAnimator->get_transform()->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
        }
    }
    m_detectorActive = true;
    OnDetectorAttached();
}

void DetectorItem::SetDetected(bool detected)
{
    m_detected = detected;
    if (m_detectorAnimator != nullptr)
        m_detectorAnimator->SetBool(Framework::Text(_detectorAnimatorParameterName), detected);
}

// A detector whose scene data gives it no pop-up still knows its last answer, so its sound
// marks the turns to yes rather than sounding on every frame a chest is near.
bool DetectorItem::get_detected()
{
    if (m_detectorAnimator == nullptr)
        return m_detected;
    return m_detectorAnimator->GetBool(Framework::Text(_detectorAnimatorParameterName));
}
}

SCRIPT_MEMBERS(Corvane::Speck::DetectorItem)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_FIELD(m_detectorPopupAnimPrefab);
    SCRIPT_FIELD(m_detectorAudio);
    SCRIPT_FIELD(m_detectorActive).Private().NotSerialized();
    SCRIPT_FIELD(m_detectorAnimator).Private().NotSerialized();
    SCRIPT_FIELD(m_listening).Private().NotSerialized();
    SCRIPT_FIELD(m_detected).Private().NotSerialized();
}
