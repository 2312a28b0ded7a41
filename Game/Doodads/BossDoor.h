// The boss door: passable until closed; its opening and closing clips run for set times of
// engine time, after which the collider follows and the caller's callback runs once.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Speck
{
// Callbacks of Open and Close: void(const CvCallback&).
class BossDoor : public Doodad
{
    SCRIPT_CLASS(BossDoor, Doodad, kGameAssemblyName, "Corvane.Speck", "BossDoor")
public:
    void Awake();
    // The door's own per-frame step, in place of the base's.
    void Update();
    void Open(CvCallback* callback);
    void Close(CvCallback* callback);
    // The door's art, made under it on first use.
    Anim* get_doorAnim();

    CvAnim* m_doorAnimPrefab = nullptr;
    ScriptString* m_openClipName = nullptr;
    float m_openTime = 0.0f;
    ScriptString* m_closeClipName = nullptr;
    float m_closeTime = 0.0f;
    Anim* m_doorAnim = nullptr;
    CvCallback* openCallback = nullptr;
    CvCallback* closeCallback = nullptr;
    bool opening = false;
    bool closing = false;
    float elapsedTime = 0.0f;

private:
    void SetSolid(bool solid);
    void PlayOnArt(ScriptString* clip);
    void WarnIfNoNumber(float seconds, const char* which, const char* completes);
};
}
