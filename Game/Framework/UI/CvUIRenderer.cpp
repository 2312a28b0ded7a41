/*
 * Chooses the renderer to show or hide: the assigned one while it is alive, otherwise the one
 * found on the component's own object.
 */
#include "Game/Framework/UI/CvUIRenderer.h"

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/UI/ControlFaces.h"
#include "ScriptEngine/Rendering.h"

RevazErevav::Renderer* CvUIRenderer::get_myRenderer()
{
    if (Framework::IsAlive(m_renderer))
        return m_renderer;
    // The found renderer is not stored in m_renderer, so the search runs again on each call;
    // finding none raises an error.
    return Framework::Required(CvUtils::GetComponent<RevazErevav::Renderer>(get_gameObject()));
}

SCRIPT_MEMBERS(CvUIRenderer)
{
    builder.Interface<Corvane::UI::UIHidable>();
    SCRIPT_FIELD(m_renderer);
}
