/*
 * Gets the current camera view from a finder function and tells whether a view's object still
 * lives.
 */
#include "Game/Characters/CameraView.h"

#include "Game/Framework/FrameworkSupport.h"

namespace Corvane::Speck
{
ICameraView* ICameraView::get_current()
{
    return s_finder != nullptr ? s_finder() : nullptr;
}

bool IsViewAlive(ICameraView* view)
{
    return view != nullptr && Framework::IsAlive(view->get_viewObject());
}
}
