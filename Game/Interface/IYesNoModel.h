// What the yes/no panel shows and whom it tells the answer (level scripting's yes/no action).
#pragma once

#include "Game/Framework/Model.h"

namespace Corvane::Speck
{
struct IYesNoModel : virtual Model
{
    SCRIPT_VIRTUAL_INTERFACE(IYesNoModel, kGameAssemblyName, "Corvane.Speck", "IYesNoModel")
public:
    virtual ScriptString* get_headerText() = 0;
    virtual ScriptString* get_messageText() = 0;
    virtual void SetResponse(bool yes) = 0;
};
}
