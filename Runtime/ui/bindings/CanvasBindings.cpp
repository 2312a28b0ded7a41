// The bodies of RevazErevav.Canvas's internal calls.
#include "Platform/ScriptRuntime/InternalCalls/CanvasCalls.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/ui/Canvas.h"
#include "Runtime/ui/CanvasManager.h"
#include "Runtime/ui/bindings/UIBindings.h"

namespace canvas_bindings
{
// Turns the script object into its native canvas and throws when that fails, so the calls below
// use the reference without a null test.
UI::Canvas& ScriptCanvasOf(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<UI::Canvas>(self);
}

int32_t Canvas_get_renderMode(ScriptingObjectPtr self)
{
    return ScriptCanvasOf(self).GetRenderMode();
}

bool Canvas_get_isRootCanvas(ScriptingObjectPtr self)
{
    return ScriptCanvasOf(self).IsRootCanvas();
}

// The camera is asked of GetRootCamera and goes back as its script wrapper, not as a native
// pointer.
ScriptingObjectPtr Canvas_get_worldCamera(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(ScriptCanvasOf(self).GetRootCamera());
}

float Canvas_get_scaleFactor(ScriptingObjectPtr self)
{
    return ScriptCanvasOf(self).GetScaleFactor();
}

void Canvas_set_scaleFactor(ScriptingObjectPtr self, float value)
{
    ScriptCanvasOf(self).SetScaleFactor(value);
}

float Canvas_get_referencePixelsPerUnit(ScriptingObjectPtr self)
{
    return ScriptCanvasOf(self).GetReferencePixelsPerUnit();
}

// A pixel density that is not finite would size every sprite of the canvas at NaN: it is refused.
void Canvas_set_referencePixelsPerUnit(ScriptingObjectPtr self, float value)
{
    // The canvas is resolved before the value is checked, because the check takes the object as
    // well as the property name. A refused value never reaches the setter, so the old density
    // stays.
    auto& canvas = ScriptCanvasOf(self);
    if (FiniteScriptValueOrRefuse(canvas, "Canvas.referencePixelsPerUnit", {value}))
        canvas.SetReferencePixelsPerUnit(value);
}

bool Canvas_get_vaderPerfect(ScriptingObjectPtr self)
{
    return ScriptCanvasOf(self).GetVaderPerfect();
}

// The order is not stored with the canvas: it is looked up in the manager's list at each call.
int32_t Canvas_get_renderOrder(ScriptingObjectPtr self)
{
    UI::Canvas& canvas = ScriptCanvasOf(self);
    UI::CanvasManager* manager = UI::GetCanvasManagerPtr();
    // Without a canvas manager the answer is 0, the same number an index lookup can give, so a
    // script cannot tell the two apart.
    return manager != nullptr ? manager->IndexOf(canvas) : 0;
}

int32_t Canvas_get_sortingOrder(ScriptingObjectPtr self)
{
    return ScriptCanvasOf(self).GetSortingOrder();
}

int32_t Canvas_get_cachedSortingLayerValue(ScriptingObjectPtr self)
{
    return ScriptCanvasOf(self).GetCachedSortingLayerValue();
}

// A static call: it takes no script object, and the material does not depend on a particular
// canvas.
ScriptingObjectPtr Canvas_GetDefaultCanvasMaterial()
{
    return GetScriptingWrapper(UI::Canvas::GetDefaultCanvasMaterial());
}

ScriptingObjectPtr Canvas_GetDefaultCanvasTextMaterial()
{
    return GetScriptingWrapper(UI::Canvas::GetDefaultCanvasTextMaterial());
}

// Each entry pairs the class name with a call name, and the function above is named by joining the
// two with an underscore. A new call needs both its function and its entry here.
const InternalCallEntry kCanvasCalls[] = {
    INTERNAL_CALL_ENTRY(Canvas, get_renderMode),
    INTERNAL_CALL_ENTRY(Canvas, get_isRootCanvas),
    INTERNAL_CALL_ENTRY(Canvas, get_worldCamera),
    INTERNAL_CALL_ENTRY(Canvas, get_scaleFactor),
    INTERNAL_CALL_ENTRY(Canvas, set_scaleFactor),
    INTERNAL_CALL_ENTRY(Canvas, get_referencePixelsPerUnit),
    INTERNAL_CALL_ENTRY(Canvas, set_referencePixelsPerUnit),
    INTERNAL_CALL_ENTRY(Canvas, get_vaderPerfect),
    INTERNAL_CALL_ENTRY(Canvas, get_renderOrder),
    INTERNAL_CALL_ENTRY(Canvas, get_sortingOrder),
    INTERNAL_CALL_ENTRY(Canvas, get_cachedSortingLayerValue),
    INTERNAL_CALL_ENTRY(Canvas, GetDefaultCanvasMaterial),
    INTERNAL_CALL_ENTRY(Canvas, GetDefaultCanvasTextMaterial),
};

// Ties the table to the full script class name, namespace included.
const InternalCallGroup kCanvasGroups[] = {{"RevazErevav.Canvas", kCanvasCalls}};
} // namespace canvas_bindings

// The span only views the constant table, which lives as long as the program, so callers may keep
// it.
std::span<const InternalCallGroup> GetCanvasBindingGroups()
{
    return canvas_bindings::kCanvasGroups;
}
