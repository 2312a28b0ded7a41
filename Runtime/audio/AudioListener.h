// AudioListener (class 81): the ears of the scene. Gives the kit's listener its position,
// velocity and orientation from its game object, and puts the game object's filter units over
// everything played through the effects branch ("FX_IgnoreVol").
#pragma once

#include "Runtime/audio/AudioFilters.h"
#include "Runtime/audio/AudioLists.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/serialize/SerializeMacros.h"

class AudioListener : public AudioBehaviour
{
    DECLARE_OBJECT_CLASS(AudioListener, AudioBehaviour, 81, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    AudioListener(MemLabel label, ObjectCreationMode mode);
    ~AudioListener() override;
    static void RegisterClassCallbacks();

    void AddToManager() override;
    void RemoveFromManager() override;
    void Update() override;
    void FixedUpdate() override;

    void ApplyFilters();
    // At the sound-system close: the filters give their units back.
    void ReleaseFilters();
    void UpdateAttributes();
    const Vector3f& GetLastPosition() const { return m_LastPosition; }

    AudioListNode<AudioListener> m_Node{this};

private:
    static void InitializeClass();
    Vector3f GetWorldPosition();

    Vector3f m_LastPosition{0.0f, 0.0f, 0.0f};
    int m_VelocityUpdateMode = 0;
};
