// Buttons hit-tested against the pointer in world space rather than through the interface
// toolkit's colliders: a round one that clicks when the pointer goes down inside its circle, and
// a rectangular one that also reports hovering ("OnHover" to its game object). The phone reports
// its first touch as mouse button 0, so both work with touch. Each is a plain object its scene
// component creates and updates once a frame.
#pragma once

#include "Game/Framework/UI/MultiBtn.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/NamedVariable.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
class CvBaseWiiBtn;

// The pointer button's camera and transform, over the button contract's stored properties (plain
// values the hit test does not read).
class BaseWiiBtn : public Corvane::UI::StoredButtonContract
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(BaseWiiBtn, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                   "CvBaseWiiBtn/BaseWiiBtn")
public:
    BaseWiiBtn() = default;
    // Without a camera, the first one on the transform's game object or its parents.
    BaseWiiBtn(RevazErevav::Transform* transform, RevazErevav::Camera* camera);

    // The camera while it exists; else looked up again on the object or its parents.
    RevazErevav::Camera* get_camera();
    // A missing camera is ignored.
    void SetCamera(RevazErevav::Camera* camera);
    virtual void UpdateButton() = 0;
    // The Clicked handlers, then the GotClicked handlers with the button and fresh arguments.
    void Click() override;

    RevazErevav::Camera* m_camera = nullptr;

protected:
    // The pointer projected through an enabled camera into the world (x and y), or false.
    bool PointerInWorld(RevazErevav::Vector2& point);
    RevazErevav::Vector2 Centre(RevazErevav::Vector2 offset);
};

class WiiBtn : public BaseWiiBtn
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(WiiBtn, BaseWiiBtn, kGameAssemblyName, "Corvane.Speck", "CvWiiBtn/WiiBtn")
public:
    WiiBtn() = default;
    WiiBtn(RevazErevav::Transform* transform, RevazErevav::Camera* camera, float radius, RevazErevav::Vector2 offset);
    // A press strictly inside the circle clicks.
    void UpdateButton() override;

    RevazErevav::Vector2 m_offset;
    float m_radius = 0.0f;
};

class WiiRectBtn : public BaseWiiBtn
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(WiiRectBtn, BaseWiiBtn, kGameAssemblyName, "Corvane.Speck",
                                   "CvWiiRectBtn/WiiRectBtn")
public:
    WiiRectBtn() = default;
    WiiRectBtn(RevazErevav::Transform* transform, RevazErevav::Camera* camera, RevazErevav::Vector2 size,
               RevazErevav::Vector2 offset);
    // While held inside (edges included) it hovers, and clicks on the frame the pointer went down;
    // each change of hovering is sent as "OnHover".
    void UpdateButton() override;

    bool m_hoverLastFrame = false;
    RevazErevav::Vector2 m_size;
    RevazErevav::Vector2 m_offset;
};

class CvBaseWiiBtn : public CvUIBtn
{
    SCRIPT_CLASS(CvBaseWiiBtn, CvUIBtn, kGameAssemblyName, "Corvane.Speck", "CvBaseWiiBtn")
public:
    void SetCamera(RevazErevav::Camera* camera);
    virtual BaseWiiBtn* get_baseWiiBtn() = 0;

    RevazErevav::Camera* m_camera = nullptr;

protected:
    // m_camera, or the first camera on this object or its parents (kept).
    RevazErevav::Camera* FindCamera();
};

class CvWiiBtn : public CvBaseWiiBtn
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CvWiiBtn, CvBaseWiiBtn, kGameAssemblyName, "Corvane.Speck", "CvWiiBtn")
public:
    CvWiiBtn() = default;
    void Update();
    BaseWiiBtn* get_baseWiiBtn() override { return m_wiiButton; }

    float m_radius = 1.0f;
    RevazErevav::Vector2 m_offset;
    WiiBtn* m_wiiButton = nullptr;

protected:
    Corvane::UI::UIBtn* get_button() override;
};

class CvWiiRectBtn : public CvBaseWiiBtn
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CvWiiRectBtn, CvBaseWiiBtn, kGameAssemblyName, "Corvane.Speck", "CvWiiRectBtn")
public:
    CvWiiRectBtn() = default;
    void Awake();
    void Update();
    BaseWiiBtn* get_baseWiiBtn() override { return m_wiiButton; }

    RevazErevav::Vector2 m_size{1.0f, 1.0f};
    RevazErevav::Vector2 m_offset;
    WiiRectBtn* m_wiiButton = nullptr;

protected:
    Corvane::UI::UIBtn* get_button() override;
};

// The console's components, without behaviour on the phone.
class CvWiiBtnAssignCamera : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvWiiBtnAssignCamera, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "CvWiiBtnAssignCamera")
public:
    ScriptString* m_cameraNameToAssign = nullptr;
};

class UICameraToggler : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UICameraToggler, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "UICameraToggler")
public:
    void OnEnable() {}

    RevazErevav::Camera* m_gamepadCamera = nullptr;
};

// Only finishes on the phone.
class WiiDisableHomeButtonAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(WiiDisableHomeButtonAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "WiiDisableHomeButtonAction")
public:
    void Reset() override;
    void OnEnter() override { Finish(); }

    ScriptString* m_description;
    bool m_disableHomeButton;
};
}
