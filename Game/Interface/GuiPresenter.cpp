#include "Game/Interface/GuiPresenter.h"

namespace Corvane::Speck
{
namespace
{
void ScrimOpaqueHandler(const CvCallback& callback)
{
    static_cast<GuiPresenter*>(callback.target)->HandleRoomChangeScrimCallback();
}
}

void GuiPresenter::StartRoomTransition(CvCallback* callbackToChangeRoom)
{
    m_roomCallback = callbackToChangeRoom;
    Framework::Required(m_guiScrim)->SetAlpha(1.0f, kScrimRate, CvCallback::Make(&ScrimOpaqueHandler, this));
}

void GuiPresenter::HandleRoomChangeScrimCallback()
{
    if (m_roomCallback != nullptr)
    {
        CvCallback* callback = m_roomCallback;
        m_roomCallback = nullptr;
        callback->Call<void>();
    }
    Framework::Required(m_guiScrim)->SetAlpha(0.0f, kScrimRate);
}
}

SCRIPT_MEMBERS(Corvane::Speck::GuiPresenter)
{
    builder.Interface<Corvane::Speck::IRoomTransitionGui>();
    SCRIPT_FIELD(m_guiScrim);
    SCRIPT_FIELD(m_roomCallback).Private().NotSerialized();
    SCRIPT_METHOD(StartRoomTransition);
    SCRIPT_METHOD(HandleRoomChangeScrimCallback);
    SCRIPT_METHOD(get_transitioningRooms);
}
