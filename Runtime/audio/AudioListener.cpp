/*
 * Keeps the kit's 3D listener in step with a game object and hangs that object's filters on the
 * effects group. Joining the manager records the starting position, links the listener into the
 * manager's list and attaches the filters. From then on the manager calls both Update and
 * FixedUpdate, and the velocity mode decides which of them sends the attributes. Velocity comes
 * from the distance to m_LastPosition, so both paths share that field.
 */
#include "Runtime/audio/AudioListener.h"

#include "Runtime/audio/AudioManager.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/serialize/TransferFunctions.h"

AudioListener::AudioListener(MemLabel label, ObjectCreationMode mode) : AudioBehaviour(label, mode) {}

AudioListener::~AudioListener() = default;

void AudioListener::RegisterClassCallbacks()
{
    AudioBehaviour::RegisterClassCallbacks();
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, &InitializeClass, nullptr, nullptr);
}

void AudioListener::InitializeClass()
{
    // A component added later may bring a filter of its own, so ApplyFilters runs again over the
    // whole game object.
    RegisterMessageHandler(
        kClassID, kOnDidAddComponent,
        [](Object* receiver, int, MessageData&) { static_cast<AudioListener*>(receiver)->ApplyFilters(); },
        kOnDidAddComponent.parameterType);
}

template <class TransferFunction>
void AudioListener::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_OBJECT_SERIALIZE(AudioListener)

Vector3f AudioListener::GetWorldPosition()
{
    GameObject* gameObject = GetGameObject();
    Component* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    return transform != nullptr ? static_cast<Transform*>(transform)->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

void AudioListener::AddToManager()
{
    // Taken before the first update so that the first velocity is not measured from the origin. A
    // listener placed at x = 100 that moves to 101 with an inverse delta of 50 reports 50, not
    // 5050.
    m_LastPosition = GetWorldPosition();
    if (AudioManager* manager = GetAudioManagerPointer())
        manager->AddListener(*this);
    ApplyFilters();
}

void AudioListener::RemoveFromManager()
{
    m_Node.RemoveFromList();
}

void AudioListener::Update()
{
    // 0 means undecided. The answer is kept, so the walk up the parents is not repeated each
    // frame.
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::GetAutomaticVelocityMode(GetGameObject());
    if (m_VelocityUpdateMode == 2)
        UpdateAttributes();
}

void AudioListener::FixedUpdate()
{
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::GetAutomaticVelocityMode(GetGameObject());
    // Mode 1, a rigidbody on the object or a parent, is sampled at the fixed step; mode 2 is
    // sampled in Update.
    if (m_VelocityUpdateMode == 1)
        UpdateAttributes();
}

void AudioListener::UpdateAttributes()
{
    GameObject* gameObject = GetGameObject();
    auto* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
    if (transform == nullptr)
        return;
    const Vector3f position = transform->GetPosition();
    TimeManager* time = GetTimeManagerPointer();
    // Moving 0.5 units with an inverse delta of 60 gives a velocity of 30. Without a time manager
    // the velocity is zero.
    const Vector3f velocity = (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 0.0f);
    const Vector3f up = transform->TransformDirection(Vector3f(0.0f, 1.0f, 0.0f));
    const Vector3f forward = transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f));
    if (AudioManager* manager = GetAudioManagerPointer())
        manager->SetListenerAttributes({position.x, position.y, position.z}, {velocity.x, velocity.y, velocity.z},
                                       {up.x, up.y, up.z}, {forward.x, forward.y, forward.z});
    m_LastPosition = position;
}

void AudioListener::ApplyFilters()
{
    AudioManager* manager = GetAudioManagerPointer();
    GameObject* gameObject = GetGameObject();
    // Before the sound system is up there is no group to attach to; ReloadSoundSystem calls this
    // again for listed listeners once the groups are remade.
    if (manager == nullptr || manager->GetChannelGroupFXIgnoreVolume() == nullptr || gameObject == nullptr)
        return;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Component* component = gameObject->GetComponentAtIndex(i);
        if (component == nullptr)
            continue;
        SoundKit::DSP* unit = nullptr;
        if (IsDerivedFrom(component->GetClassID(), AudioFilter::kClassID))
            unit = static_cast<AudioFilter*>(component)->GetOrCreateDSP();
        else if (ScriptBehaviour* behaviour = DynamicCastScriptBehaviour(component))
            unit = reinterpret_cast<SoundKit::DSP*>(behaviour->GetAudioCustomFilterDSP());
        if (unit == nullptr)
            continue;
        // Detaching first lets this run repeatedly without linking a unit twice. The braces
        // evaluate left to right, so remove comes before addDSP, and both have run before either
        // result is logged.
        for (int result : {unit->remove(), manager->GetChannelGroupFXIgnoreVolume()->addDSP(unit)})
        {
            if (result != SoundKit::kOk)
                LogError(SoundKit::ResultText(result));
        }
    }
}

// Handles only AudioFilter components; the units of script filters are released by
// CloseSoundSystem in its own pass over the behaviours.
void AudioListener::ReleaseFilters()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Component* component = gameObject->GetComponentAtIndex(i);
        if (component != nullptr && IsDerivedFrom(component->GetClassID(), AudioFilter::kClassID))
            static_cast<AudioFilter*>(component)->ReleaseDSP();
    }
}
