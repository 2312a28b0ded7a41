#include "Game/Input/ResizeWidgetIfMobile.h"

#include <cmath>

#include "Kits/InterfaceToolkit/UI/UISprite.h"

namespace Corvane::Speck
{
void ResizeWidgetIfMobile::Start()
{
    if (auto* sprite = get_gameObject()->GetComponent<UISprite>())
        sprite->SetDimensions(static_cast<int32_t>(std::round(m_newSize.x)), static_cast<int32_t>(std::round(m_newSize.y)));
}
}

SCRIPT_MEMBERS(Corvane::Speck::ResizeWidgetIfMobile)
{
    SCRIPT_FIELD(m_newSize);
    SCRIPT_METHOD(Start);
}
