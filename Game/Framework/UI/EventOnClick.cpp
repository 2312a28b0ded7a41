/*
 * Ties a button's click to a stored delegate while the component is enabled: OnEnable adds a
 * callback to the button, OnDisable removes it, and a click in between runs HandleClicked.
 */
#include "Game/Framework/UI/EventOnClick.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/UI/CvUIBtn.h"

namespace
{
void RunClickDelegate(const CvCallback& self)
{
    static_cast<EventOnClick*>(self.target)->HandleClicked();
}
}

void EventOnClick::OnEnable()
{
    // A failed lookup leaves the field null, so the next enable searches again.
    if (m_cachedButton == nullptr)
        m_cachedButton = CvUtils::GetComponent<CvUIBtn>(get_gameObject());
    if (m_cachedButton != nullptr)
        m_cachedButton->add_Clicked(CvCallback::Make(&RunClickDelegate, this));
}

void EventOnClick::OnDisable()
{
    // Body and target must match those given in OnEnable, as they identify the callback to remove.
    if (m_cachedButton != nullptr)
        m_cachedButton->remove_Clicked(CvCallback::Make(&RunClickDelegate, this));
}

void EventOnClick::HandleClicked()
{
    if (m_clickDelegate == nullptr)
        ScriptRuntime::RaiseNullReference();
    m_clickDelegate->Execute();
}

SCRIPT_MEMBERS(EventOnClick)
{
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<CvUIBtn>());
    SCRIPT_FIELD(m_clickDelegate);
    SCRIPT_FIELD(m_cachedButton).NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(HandleClicked);
}
