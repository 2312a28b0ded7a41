/*
 * Registers the four engine UI classes by running each one's own callback registration, canvas
 * renderer first and canvas last.
 */
#include "Runtime/ui/UIModule.h"

#include "Runtime/ui/Canvas.h"
#include "Runtime/ui/CanvasGroup.h"
#include "Runtime/ui/CanvasRenderer.h"
#include "Runtime/ui/RectTransform.h"

void RegisterUIClasses()
{
    UI::CanvasRenderer::RegisterClassCallbacks();
    UI::CanvasGroup::RegisterClassCallbacks();
    UI::RectTransform::RegisterClassCallbacks();
    UI::Canvas::RegisterClassCallbacks();
}
