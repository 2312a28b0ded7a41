/*
 * Wraps the TextMesh of the component's own object in a text object on first read, then keeps
 * handing out that same wrapper.
 */
#include "Game/Framework/UI/CvDarevTxt.h"

#include "ScriptEngine/Rendering.h"

Corvane::UI::UIText* CvDarevTxt::get_uiText()
{
    // The mesh is looked up just once, so a TextMesh swapped in later is not picked up.
    if (m_text == nullptr)
        m_text = ScriptNew<DarevTxt>(get_gameObject()->GetComponent<RevazErevav::TextMesh>());
    return m_text;
}

SCRIPT_MEMBERS(CvDarevTxt)
{
    SCRIPT_FIELD(m_text).NotSerialized();
}
