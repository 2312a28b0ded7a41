// A view component with nothing to show.
#pragma once

#include "Game/Framework/MBView.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

class EmptyView : public MBView
{
    SCRIPT_CLASS(EmptyView, MBView, kGameAssemblyName, "", "EmptyView")
};
