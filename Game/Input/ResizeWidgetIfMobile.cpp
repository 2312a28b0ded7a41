#include "Game/Input/ResizeWidgetIfMobile.h"

#include <cmath>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"

namespace Corvane::Speck
{
namespace
{
// A side no pixel count can take (not a number, or past what an int holds) comes only from
// damaged scene data.
bool IsPixelCount(float side)
{
    return std::fabs(side) < 2147483648.0f;
}
}

void ResizeWidgetIfMobile::Start()
{
    auto* sprite = get_gameObject()->GetComponent<UISprite>();
    if (sprite == nullptr)
        return;
    if (!IsPixelCount(m_newSize.x) || !IsPixelCount(m_newSize.y))
    {
        Framework::LogError("The mobile size of " + Framework::Utf8(get_gameObject()->get_name()) + " is " +
                            Framework::Utf8(m_newSize.ToString()) + ", no size in pixels; the sprite keeps its own");
        return;
    }
    sprite->SetDimensions(static_cast<int32_t>(std::round(m_newSize.x)), static_cast<int32_t>(std::round(m_newSize.y)));
}
}

SCRIPT_MEMBERS(Corvane::Speck::ResizeWidgetIfMobile)
{
    SCRIPT_FIELD(m_newSize);
    SCRIPT_METHOD(Start);
}
