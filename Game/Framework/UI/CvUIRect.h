// Forwards the rectangle contract to `rect`.
#pragma once

#include "Game/Framework/UI/ControlFaces.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::UI
{
// A plain script object rather than a component, so it has no game object or transform of its own.
class CvUIRect : public ScriptObject, public virtual UIRect
{
    SCRIPT_CLASS(CvUIRect, ScriptObject, kGameAssemblyName, "Corvane.UI", "CvUIRect")
public:
    // The size is kept by the supplied rectangle, so a later width or height read asks that same
    // source.
    void SetSize(float w, float h) override { get_rect()->SetSize(w, h); }
    float get_width() override { return get_rect()->get_width(); }
    float get_height() override { return get_rect()->get_height(); }

protected:
    // Subclasses must return a rectangle, since the forwards use the result directly.
    virtual UIRect* get_rect() = 0;
};
}
