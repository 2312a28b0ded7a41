// A button that passes on the clicks of the buttons under it, once per frame.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/UI/ControlFaces.h"
#include "Game/Framework/UI/CvUIBtn.h"

namespace Corvane::UI
{
// The button contract over plain stored values: the properties are set and read as given and the
// operations a plain button cannot do raise the not-implemented error. Not a script class: the
// multi-button and the pointer buttons derive from it as scripts see ScriptObject, and supply
// their clicks.
class StoredButtonContract : public ScriptObject, public virtual UIBtn
{
    SCRIPT_CLASS_HELPER(StoredButtonContract, ScriptObject)

    void add_Clicked(CvCallback* callback) override { Clicked.push_back(callback); }
    void remove_Clicked(CvCallback* callback) override { RemoveLastSame(Clicked, callback); }
    RevazErevav::Bounds get_bounds() override { return bounds; }
    void add_GotClicked(CvCallback* callback) override { GotClicked.push_back(callback); }
    void remove_GotClicked(CvCallback* callback) override { RemoveLastSame(GotClicked, callback); }
    UIClickableControlState get_controlState() override { return controlState; }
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

    RevazErevav::Transform* m_transform = nullptr;
    CvCallbackList GotClicked;
    CvCallbackList Clicked;
    bool isHidden = false;
    UIClickableControlState controlState = UIClickableControlState::NORMAL;
    bool controlEnabled = false;
    Corvane::Util::Rect3D ClippingRect{};
    RevazErevav::Color tintColor{};
    ScriptString* text = nullptr;
    float textWidth = 0.0f;
    float textHeight = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    RevazErevav::Bounds bounds{};
};

class MultiBtn : public StoredButtonContract
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(MultiBtn, ScriptObject, kGameAssemblyName, "Corvane.UI", "MultiBtn")
public:
    MultiBtn(ScriptArrayOf<CvUIBtn*>* childButtons, RevazErevav::Transform* thisTransform);
    MultiBtn() = default;

    void Click() override { Framework::RaiseNotImplemented(); }

    int32_t m_lastClickedFrameCount = 0;
    int32_t m_lastGotClickedFrameCount = 0;
};
}
