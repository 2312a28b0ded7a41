// TogglePlate: a floor switch with two up positions. The hero, characters that press plates and
// push blocks sink it while they stand on it; when the last leaves it rises into the other up position. Each
// sink raises the plate's down id and each rise the id of its new position (IdEvent).
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace RevazErevav
{
class AudioClip;
}

namespace Corvane::Speck
{
class TogglePlate : public Doodad
{
    SCRIPT_CLASS(TogglePlate, Doodad, kGameAssemblyName, "Corvane.Speck", "TogglePlate")
public:
    enum class State : int32_t
    {
        AUp = 0,
        BUp = 1,
        Down = 2
    };

    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    void Awake();
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void OnTriggerEnter(RevazErevav::Collider* c);
    void OnTriggerExit(RevazErevav::Collider* c);
    void Track(RevazErevav::Collider* c);
    void StopTracking(RevazErevav::Collider* c);
    void CheckPressure();
    void Rise();
    void Sink();
    void InstantiateArt();

    State get_currentState() const { return m_currentState; }
    Anim* get_art() const { return art; }

    CvAnim* m_artPrefab = nullptr;
    RevazErevav::Transform* m_artParent = nullptr;
    ScriptString* m_aRiseClipName = Framework::Text("ToggleUpA");
    ScriptString* m_bRiseClipName = Framework::Text("ToggleUpB");
    ScriptString* m_sinkClipName = Framework::Text("ToggleDown");
    ScriptString* m_aIdleClipName = Framework::Text("ToggleIdleA");
    ScriptString* m_bIdleClipName = Framework::Text("ToggleIdleB");
    RevazErevav::AudioClip* pressSfx = nullptr;
    RevazErevav::AudioClip* releaseSfx = nullptr;
    State m_currentState = State::AUp;
    bool m_lastStateWasB = false;
    ScriptString* m_aStateUpEventId = nullptr;
    ScriptString* m_bStateUpEventId = nullptr;
    ScriptString* m_downEventId = nullptr;
    // The colliders pressing the plate now, each once.
    ScriptVector<RevazErevav::Collider*> collidersOnPlate;
    Anim* art = nullptr;

private:
    bool Presses(RevazErevav::Collider* c);
    void PlayOnArt(ScriptString* clip);
};
}
