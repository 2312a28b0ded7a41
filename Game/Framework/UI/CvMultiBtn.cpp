/*
 * Gathers the buttons at and below the object into one combined button on first read and keeps it
 * for later calls.
 */
#include "Game/Framework/UI/CvMultiBtn.h"

#include "Game/Framework/UI/ControlFaces.h"
#include "Game/Framework/UI/CvUIBtn.h"

using RevazErevav::Component;

namespace
{
using Corvane::UI::MultiBtn;
}

Corvane::UI::UIBtn* CvMultiBtn::get_button()
{
    // The child search is not repeated, so buttons parented here afterwards are not passed to the
    // combined button.
    if (m_button == nullptr)
        m_button = ScriptNew<Corvane::UI::MultiBtn>(GetComponentsInChildren<CvUIBtn>(), Component::get_transform());
    return m_button;
}

SCRIPT_MEMBERS(CvMultiBtn)
{
    SCRIPT_FIELD(m_button).NotSerialized();
}
