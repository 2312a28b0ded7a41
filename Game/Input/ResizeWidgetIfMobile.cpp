#include "Game/Input/ResizeWidgetIfMobile.h"

#include <cmath>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/Values/Int32Conversion.h"

namespace Corvane::Speck
{
void ResizeWidgetIfMobile::Start()
{
    auto* sprite = get_gameObject()->GetComponent<UISprite>();
    if (sprite == nullptr)
        return;
    // A side no pixel count can take (not a number, or past what an int holds) comes only from
    // damaged scene data.
    if (!RevazErevav::FitsInt32(std::fabs(m_newSize.x)) || !RevazErevav::FitsInt32(std::fabs(m_newSize.y)))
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
