// Buttons hit-tested against the pointer in world space rather than through the interface
// toolkit's colliders: a round one that clicks when the pointer goes down inside its circle, and
// a rectangular one that also reports hovering ("OnHover" to its game object). The phone reports
// its first touch as mouse button 0, so both work with touch. Each is a plain object its scene
// component creates and updates once a frame.
#pragma once

#include "Game/Framework/UI/Controls.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/NamedVariable.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
class CvBaseWiiBtn;

// The pointer button's camera and transform, and the stored properties of the button contract
// (plain values the hit test does not read).
class BaseWiiBtn : public ScriptObject, public virtual Corvane::UI::UIBtn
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

    void add_Clicked(CvCallback* callback) override { Clicked.push_back(callback); }
    void remove_Clicked(CvCallback* callback) override { RemoveLastSame(Clicked, callback); }
    RevazErevav::Bounds get_bounds() override { return bounds; }
    void add_GotClicked(CvCallback* callback) override { GotClicked.push_back(callback); }
    void remove_GotClicked(CvCallback* callback) override { RemoveLastSame(GotClicked, callback); }
    Corvane::UI::UIClickableControlState get_controlState() override { return controlState; }
    // The Clicked handlers, then the GotClicked handlers with the button and fresh arguments.
    void Click() override;
    bool get_controlEnabled() override { return controlEnabled; }
    void set_controlEnabled(bool value) override { controlEnabled = value; }
    ScriptString* get_text() override { return text; }
    void set_text(ScriptString* value) override { text = value; }
    float get_textWidth() override { return textWidth; }
    float get_textHeight() override { return textHeight; }
    void Init() override { Framework::RaiseNotImplemented(); }
    void SetSize(float, float) override { Framework::RaiseNotImplemented(); }
    float get_width() override { return width; }
    float get_height() override { return height; }
    RevazErevav::Transform* get_transform() override { return m_transform; }
    bool get_isHidden() override { return isHidden; }
    void Hide(bool) override { Framework::RaiseNotImplemented(); }
    RevazErevav::Color get_tintColor() override { return tintColor; }
    void set_tintColor(RevazErevav::Color value) override { tintColor = value; }
    void set_ClippingRect(Corvane::Util::Rect3D value) override { ClippingRect = value; }
    void Unclip() override { Framework::RaiseNotImplemented(); }

    RevazErevav::Camera* m_camera = nullptr;
    RevazErevav::Transform* m_transform = nullptr;
    CvCallbackList GotClicked;
    CvCallbackList Clicked;
    bool isHidden = false;
    Corvane::UI::UIClickableControlState controlState = Corvane::UI::UIClickableControlState::NORMAL;
    bool controlEnabled = false;
    Corvane::Util::Rect3D ClippingRect{};
    RevazErevav::Color tintColor{};
    ScriptString* text = nullptr;
    float textWidth = 0.0f;
    float textHeight = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    RevazErevav::Bounds bounds{};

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
