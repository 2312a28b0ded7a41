// The base of the detector consumables, placed among the hero's descendants and switched on by
// their use until the level ends or is left for the map. They answer with the pop-up's "detect"
// bool and a sound when the answer turns to yes.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace RevazErevav
{
class Animator;
class AudioClip;
}

namespace Corvane::Speck
{
class DetectorItem : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DetectorItem, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "DetectorItem")
public:
    static constexpr const char* _detectorAnimatorParameterName = "detect";

    void Start() { m_detectorActive = false; }
    void OnEnable();
    void OnDestroy();
    // The use: the pop-up made on first use, the detector on.
    void AttachDetector();
    virtual void OnDetectorAttached() {}
    virtual void HandleRoomChange(ScriptObject*) {}
    virtual void HandleQuitToMap(ScriptObject*) { m_detectorActive = false; }
    virtual void HandleLevelComplete(ScriptObject*) { m_detectorActive = false; }
    virtual void HandleTobbinDeath(ScriptObject*) {}
    RevazErevav::Animator* get_detectorAnimator() const { return m_detectorAnimator; }
    void set_detectorAnimator(RevazErevav::Animator* value) { m_detectorAnimator = value; }
    // The pop-up's "detect" bool, when there is a pop-up; the answer is kept without one too.
    void SetDetected(bool detected);
    bool get_detected();

    RevazErevav::Animator* m_detectorPopupAnimPrefab = nullptr;
    RevazErevav::AudioClip* m_detectorAudio = nullptr;
    bool m_detectorActive = false;
    RevazErevav::Animator* m_detectorAnimator = nullptr;
    // The bus handlers are registered (from the first OnEnable to OnDestroy).
    bool m_listening = false;
    // The last answer given, read in place of the pop-up's bool when there is no pop-up.
    bool m_detected = false;
};
}
