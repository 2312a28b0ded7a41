/*
 * Registers the two test asset classes with the engine and supplies what the first needs to be
 * read from a serialized file: its transfer function and its type description.
 */
#include "Tests/Runtime/scripting/WrapperTestClasses.h"

#include "Runtime/serialize/TransferFunctions.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

namespace WrapperTests
{
namespace
{
void RegisterWrapperTestClasses()
{
    WrapperTestAsset::RegisterClass();
    WrapperTestPlainAsset::RegisterClass();
}

// Nothing here reads the flag; initializing it hands over the lambda, whose single callback
// registers both classes.
const bool gWrapperTestClassesRegistered = AddTestClassRegistration([] {
    RegisterClassCallbacks(WrapperTestAsset::kClassID, &RegisterWrapperTestClasses, nullptr, nullptr, nullptr);
});
}

template <class TransferFunction>
void WrapperTestAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
IMPLEMENT_OBJECT_SERIALIZE(WrapperTestAsset)

const char* const kWrapperAssetTypesJson = R"([
  {"class": "WrapperTestAsset", "classID": 189, "fields": [{"name": "m_Name", "type": "string"}]}
])";
}

SCRIPT_MEMBERS(WrapperTests::ScriptWrapperTestAsset) {}
SCRIPT_MEMBERS(WrapperTests::GameScriptNamedTransform) {}
