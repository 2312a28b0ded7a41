/*
 * Holds at most one loading indicator in a global pointer: showing creates it and centres it on
 * its parent, hiding destroys it.
 */
#include "Classes/UI/ActivityIndicator.h"

#include <memory>

#include "Platform/Host/HostViews.h"

namespace activity_indicator
{
std::unique_ptr<ActivityIndicator> gInstance;
}

ActivityIndicator* ActivityIndicator::Instance()
{
    return activity_indicator::gInstance.get();
}

void ActivityIndicator::show(HostView* parent)
{
    _parent = parent;
    m_Animating = true;
    layoutSubviews();
}

void ActivityIndicator::layoutSubviews()
{
    // Without a parent the centre keeps its earlier value, 0, 0 at the start. A 320 by 480 parent
    // gives 160, 240.
    if (_parent == nullptr)
        return;
    m_CenterX = _parent->bounds.width * 0.5;
    m_CenterY = _parent->bounds.height * 0.5;
}

void ShowActivityIndicator(HostView* parent, int style)
{
    // An indicator already shown keeps its parent and style; it must be hidden before another can
    // replace it.
    if (activity_indicator::gInstance != nullptr || style < 0)
        return;
    activity_indicator::gInstance = std::make_unique<ActivityIndicator>();
    activity_indicator::gInstance->m_Style = style;
    activity_indicator::gInstance->m_ContentScale = GetMainHostScreen().scale;
    activity_indicator::gInstance->show(parent);
}

void HideActivityIndicator()
{
    activity_indicator::gInstance.reset();
}
