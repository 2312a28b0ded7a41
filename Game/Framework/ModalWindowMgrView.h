// The view of the modal window manager: the darkening overlay and the full-screen button that
// blocks the controls behind, both placed on demand.
#pragma once

#include "Game/Framework/MBView.h"
#include "Game/Framework/ModalWindowFaces.h"
#include "Game/Framework/UI/ControlFaces.h"
#include "Game/Framework/UI/CvUIBtnPlacement.h"
#include "Game/Framework/UI/CvUISpritePlacement.h"

class ModalWindowMgrView : public MBView, public virtual Corvane::UI::ModalWindowManagerView
{
    SCRIPT_CLASS(ModalWindowMgrView, MBView, kGameAssemblyName, "", "ModalWindowMgrView")
public:
    Corvane::UI::UIHidable* get_screenDisabledOverlay() override;
    Corvane::UI::UIBtn* get_bigButtonThatDisablesOverlayedButtons() override;
    // Deletes both placed objects.
    void Release() override;

    CvUISpritePlacement* m_screenDisabledOverlay = nullptr;
    CvUIBtnPlacement* m_bigButtonThatDisablesOverlayedButtons = nullptr;
};
