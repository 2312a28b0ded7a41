// The result of a load: its loader and whether the load succeeded.
#pragma once

#include "Game/Framework/Loader.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane
{
class LoadResult : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LoadResult, ScriptObject, kGameAssemblyName, "Corvane", "LoadResult`1")
public:
    LoadResult(Loader* l, bool success) : loader(l), didLoadSuccessfully(success) {}
    LoadResult() = default;

    Loader* loader = nullptr;
    bool didLoadSuccessfully = false;
};
}
