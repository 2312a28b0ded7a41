/*
 * Each Update writes the source texture's colour to the UILabel that Awake finds on the same
 * object; with either one missing, the frame is skipped.
 */
#include "Game/FrontEnd/CopyColor.h"

#include "Kits/InterfaceToolkit/UI/UILabel.h"

namespace Corvane::Speck::Cinema
{
void CopyColor::Awake()
{
    thisLabel = GetComponent<UILabel>();
}

void CopyColor::Update()
{
    if (thisLabel != nullptr && m_colorToCopy != nullptr)
        thisLabel->set_color(m_colorToCopy->get_color());
}
}

SCRIPT_MEMBERS(Corvane::Speck::Cinema::CopyColor)
{
    SCRIPT_FIELD(m_colorToCopy);
    SCRIPT_FIELD(thisLabel).NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}
