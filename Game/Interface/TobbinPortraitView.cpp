/*
 * Registers the frame and the label as private serialized references, which the presenter reaches
 * through the two getters.
 */
#include "Game/Interface/TobbinPortraitView.h"

#include "Game/Framework/UI/CvUITxt.h"

SCRIPT_MEMBERS(Corvane::Speck::TobbinPortraitView)
{
    SCRIPT_FIELD(m_animParent).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_tobbinName).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(get_animParent);
    SCRIPT_METHOD(get_tobbinName);
}
