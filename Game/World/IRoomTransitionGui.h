// What the world asks of the gameplay GUI, which stands above the play areas: the fade behind a
// room change. The scene's GuiPresenter carries it: the screen goes opaque, the callback runs once,
// the screen clears again.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
struct IRoomTransitionGui
{
    SCRIPT_VIRTUAL_INTERFACE(IRoomTransitionGui, kGameAssemblyName, "Corvane.Speck", "IRoomTransitionGui")
public:
    virtual ~IRoomTransitionGui() = default;
    virtual void StartRoomTransition(CvCallback* callbackToChangeRoom) = 0;
};
}
