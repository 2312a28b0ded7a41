// A shooter: it waits its delay on the game clock, then acts once per interval (or once),
// optionally only while the game camera sees it, switched on and off by event ids; what one action
// is, its kinds decide.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"

class IdEvent;

namespace Corvane::Speck
{
struct Anim;

class ShooterDoodad : public Doodad
{
    SCRIPT_CLASS(ShooterDoodad, Doodad, kGameAssemblyName, "Corvane.Speck", "ShooterDoodad")
public:
    static constexpr float kDefaultInterval = 3.0f;

    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    void OnInit(ScriptArrayOf<DoodadParameters*>* ignored) override;
    virtual bool IsOnScreen();
    virtual void Spawn() {}
    virtual void OnActivated();
    virtual void OnDeactivated();

    bool get_activated() const { return m_activated; }
    // A change starts the delay and the loop, or stops them.
    void set_activated(bool value);
    void AttemptSpawn();
    void HandleIdEvent(IdEvent* e);
    void OnEnable();
    void OnDisable();

    float delay = 0.0f;
    float interval = kDefaultInterval;
    ScriptString* activateEventId = nullptr;
    ScriptString* deactivateEventId = nullptr;
    bool repeating = true;
    bool shootOnlyWhenOnScreen = false;
    bool m_activated = false;

protected:
    // The clips of a kind's own art: one the art lacks (or none named) is skipped.
    static bool ArtHasClip(Anim* art, ScriptString* clip);
    static void PlayArtClip(Anim* art, ScriptString* clip);
    // The firing clip, then the idle one queued after it.
    static void PlayFireClip(Anim* art, ScriptString* fireClip, ScriptString* idleClip);

private:
    ScriptObject* DelayThenSpawnLoop();
};
}
