/*
 * Hands out the typed overlay and blocking button behind two placements and deletes the placed
 * objects on Release. The accessors return null when a placement is unset, so callers must test or
 * require the result.
 */
#include "Game/Framework/ModalWindowMgrView.h"

#include "Game/Framework/UI/ControlFaces.h"

Corvane::UI::UIHidable* ModalWindowMgrView::get_screenDisabledOverlay()
{
    return m_screenDisabledOverlay != nullptr ? m_screenDisabledOverlay->TypedManagedObject() : nullptr;
}

Corvane::UI::UIBtn* ModalWindowMgrView::get_bigButtonThatDisablesOverlayedButtons()
{
    return m_bigButtonThatDisablesOverlayedButtons != nullptr
               ? m_bigButtonThatDisablesOverlayedButtons->TypedManagedObject()
               : nullptr;
}

void ModalWindowMgrView::Release()
{
    // An unset placement is skipped; the pointers are not cleared, so the accessors go through the
    // same placements afterwards.
    if (m_screenDisabledOverlay != nullptr)
        static_cast<GenericObjectPlacement*>(m_screenDisabledOverlay)->Delete();
    if (m_bigButtonThatDisablesOverlayedButtons != nullptr)
        static_cast<GenericObjectPlacement*>(m_bigButtonThatDisablesOverlayedButtons)->Delete();
}

SCRIPT_MEMBERS(ModalWindowMgrView)
{
    builder.Interface<Corvane::UI::ModalWindowManagerView>();
    SCRIPT_FIELD(m_screenDisabledOverlay);
    SCRIPT_FIELD(m_bigButtonThatDisablesOverlayedButtons);
}
