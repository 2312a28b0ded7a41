// Menu navigation without the screen: CvUIButtonKeys sits on each navigable menu button and names
// its neighbours in four directions. One of them in the whole program is the selection (or none);
// the selected one is highlighted by its tween, hands the selection to a neighbour when a
// direction goes down in ButtonInput (with its sound), clicks its CvUIBtn on Ok as the pointer
// would, and answers the toolkit's key messages (arrows and tab, no sound).
#pragma once

#include "Game/Framework/UI/CvUIBtn.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class CvUIButtonKeys : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvUIButtonKeys, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "CvUIButtonKeys")
public:
    static CvUIButtonKeys* get_selectedObject() { return m_selectedObject; }
    static void set_selectedObject(CvUIButtonKeys* value);
    static void ClearSelection() { set_selectedObject(nullptr); }
    static void Select(RevazErevav::GameObject* gameObject);
    static void Select(RevazErevav::Component* component);
    static void Select(RevazErevav::Transform* transform);
    static bool IsSelected(RevazErevav::GameObject* gameObject);
    static bool IsSelected(RevazErevav::Component* component);
    static bool IsSelected(RevazErevav::Transform* transform);
    static int32_t get_lastFrameInputReceived() { return lastFrameInputReceived; }
    static void set_lastFrameInputReceived(int32_t value) { lastFrameInputReceived = value; }

    CvUIButtonKeys* get_selectOnUp() { return m_selectOnUp; }
    void set_selectOnUp(CvUIButtonKeys* value) { m_selectOnUp = value; }
    CvUIButtonKeys* get_selectOnDown() { return m_selectOnDown; }
    void set_selectOnDown(CvUIButtonKeys* value) { m_selectOnDown = value; }
    CvUIButtonKeys* get_selectOnLeft() { return m_selectOnLeft; }
    void set_selectOnLeft(CvUIButtonKeys* value) { m_selectOnLeft = value; }
    CvUIButtonKeys* get_selectOnRight() { return m_selectOnRight; }
    void set_selectOnRight(CvUIButtonKeys* value) { m_selectOnRight = value; }
    bool get_highlightOverride() { return m_highlightOverride; }
    void set_highlightOverride(bool value);
    bool get_highlighted() { return m_highlighted; }
    void set_highlighted(bool value);

    void OnEnable();
    void OnDestroy();
    void Update();
    void OnKey(RevazErevav::KeyCode key);
    void OnClick();

    bool m_startsSelected = false;
    UITweener* m_tweenTarget = nullptr;
    RevazErevav::AudioClip* m_selectedSfx = nullptr;
    CvUIButtonKeys* m_selectOnClick = nullptr;
    CvUIButtonKeys* m_selectOnUp = nullptr;
    CvUIButtonKeys* m_selectOnDown = nullptr;
    CvUIButtonKeys* m_selectOnLeft = nullptr;
    CvUIButtonKeys* m_selectOnRight = nullptr;
    bool m_highlightOverride = false;
    bool m_highlighted = false;

    static inline CvUIButtonKeys* m_selectedObject = nullptr;
    static inline int32_t lastFrameInputReceived = 0;

private:
    bool ActiveAndEnabled();
    static void ClickAsPointer(CvUIBtn* button);
    void PlayTween();
};
}
