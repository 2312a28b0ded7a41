// A modal window's view component: its confirm and cancel buttons, header and message texts, and
// the presenter that opens it.
#pragma once

#include "Game/Framework/MBView.h"
#include "Game/Framework/ModalWindowFaces.h"
#include "Game/Framework/UI/ControlFaces.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Framework/UI/CvUITxt.h"

// Answers the modal window interface from four control references and a presenter pointer. All
// five start as null and are returned unchecked, so a caller gets null for a control that was not
// assigned. The presenter comes from outside through its setter, and the view always reports that
// its presenter is the parent.
class SimpleModalWindowView : public MBView, public virtual Corvane::UI::ModalWindowView
{
    SCRIPT_CLASS(SimpleModalWindowView, MBView, kGameAssemblyName, "", "SimpleModalWindowView")
public:
    using UIClickable = Corvane::UI::UIClickable;
    using UIText = Corvane::UI::UIText;

    RevazErevav::Transform* get_transform() override { return Component::get_transform(); }
    RevazErevav::Transform* get_Transform() { return Component::get_transform(); }
    // The id of the game object, not of this component, so it is the same whichever component of
    // the object is asked.
    int32_t get_instanceId() override { return get_gameObject()->GetInstanceID(); }
    UIClickable* get_confirmButton() override { return m_confirmButton; }
    // The button is both the clickable and its own caption: the same pointer is returned through
    // two interfaces.
    UIText* get_confirmText() { return m_confirmButton; }
    UIClickable* get_cancelButton() override { return m_cancelButton; }
    UIText* get_cancelText() { return m_cancelButton; }
    UIText* get_headerText() override { return m_headerLabel; }
    UIText* get_messageText() override { return m_messageLabel; }
    Corvane::UI::ModalWindowPresenter* get_windowPresenter() override { return windowPresenter; }
    void set_windowPresenter(Corvane::UI::ModalWindowPresenter* value) override { windowPresenter = value; }
    bool get_PresenterIsParent() override { return true; }

    CvUIBtn* m_confirmButton = nullptr;
    CvUIBtn* m_cancelButton = nullptr;
    CvUITxt* m_headerLabel = nullptr;
    CvUITxt* m_messageLabel = nullptr;
    Corvane::UI::ModalWindowPresenter* windowPresenter = nullptr;
};
