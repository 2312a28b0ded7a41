// The models of a list being created, kept for the coroutine that spreads it.
#pragma once

#include "Game/Framework/ScriptVector.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

using ListModels = ScriptVector<ScriptObject*>;

class ListPresenterItems : public ScriptObject
{
    SCRIPT_CLASS(ListPresenterItems, ScriptObject, kGameAssemblyName, "", "ListPresenterItems")
public:
    ListModels items;
    int32_t startIx = 0;
};
