// Hides a renderer (its own, or the one set) by disabling it.
#pragma once

#include "Game/Framework/UI/ControlFaces.h"
#include "ScriptEngine/Rendering.h"

// The renderer's enabled flag is the sole state, so the object stays active and its scripts keep
// running while hidden.
class CvUIRenderer : public RevazErevav::ScriptBehaviour, public virtual Corvane::UI::UIHidable
{
    SCRIPT_CLASS(CvUIRenderer, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUIRenderer")
public:
    RevazErevav::Transform* get_transform() override { return Component::get_transform(); }
    // Also true when other code has disabled the renderer.
    bool get_isHidden() override { return !get_myRenderer()->get_enabled(); }
    void Hide(bool tf) override { get_myRenderer()->set_enabled(!tf); }
    // A second spelling of the same query, kept equal by calling the first.
    bool get_IsHidden() { return get_isHidden(); }

    // Optional; null selects the renderer on this object.
    RevazErevav::Renderer* m_renderer = nullptr;

protected:
    // Does not return null: it yields a renderer or raises an error.
    RevazErevav::Renderer* get_myRenderer();
};
