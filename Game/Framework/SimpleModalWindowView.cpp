/*
 * Declares the view's interface and lists its two buttons and two labels as script fields.
 */
#include "Game/Framework/SimpleModalWindowView.h"

using Corvane::UI::ModalWindowView;

SCRIPT_MEMBERS(SimpleModalWindowView)
{
    builder.Interface<Corvane::UI::ModalWindowView>();
    SCRIPT_FIELD(m_confirmButton);
    SCRIPT_FIELD(m_cancelButton);
    SCRIPT_FIELD(m_headerLabel);
    SCRIPT_FIELD(m_messageLabel);
}
