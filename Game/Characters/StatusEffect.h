// Finished callbacks: void(const CvCallback&, StatusEffect*).
#pragma once

#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Speck
{
struct ICharacter;

// Base of an effect whose owner drives Enter, Update and Exit. Subclasses override the On...
// hooks; Enter and Exit are not virtual, so the death listener is kept whatever a subclass does.
class StatusEffect : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(StatusEffect, ScriptObject, kGameAssemblyName, "Corvane.Speck", "StatusEffect")
public:
    StatusEffect() = default;
    // The default constructor leaves the character null instead.
    explicit StatusEffect(ICharacter* parentCharacter) : m_character(parentCharacter) {}

    virtual ScriptString* get_buffIconId() = 0;
    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnExit() {}

    // Listens for the hero's death, then OnEnter.
    void Enter();
    void Update() { OnUpdate(); }
    void Exit();
    void Finish();
    // The hero's death finishes the effect.
    void HandlePlayerDied(TobbinDeathEvent* e);
    ICharacter* get_character() const { return m_character; }
    // Duplicates are not filtered: a callback added twice is held twice.
    void add_Finished(CvCallback* callback) { Finished.push_back(callback); }
    void remove_Finished(CvCallback* callback) { RemoveLastSame(Finished, callback); }

    ICharacter* m_character = nullptr;
    CvCallbackList Finished;
};
}
