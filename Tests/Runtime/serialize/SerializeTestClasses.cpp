/*
 * Defines the stored layout of the test asset and registers its class with the test environment
 * before main runs.
 */
#include "Tests/Runtime/serialize/SerializeTestClasses.h"

#include "Runtime/serialize/TransferFunctions.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

namespace SerializeTestClasses
{
template <class TransferFunction>
void SerializeTestAsset::Transfer(TransferFunction& transfer)
{
    // The base goes first, so m_Name precedes these fields; their order here is the order of the
    // stored bytes.
    Super::Transfer(transfer);
    TRANSFER(m_Count);
    TRANSFER(m_Bytes);
    TRANSFER(m_Other);
    TRANSFER(m_Position);
}

IMPLEMENT_OBJECT_SERIALIZE(SerializeTestAsset)

namespace
{
const bool gSerializeTestClassesRegistered = AddTestClassRegistration([] {
    RegisterClassCallbacks(SerializeTestAsset::kClassID, &SerializeTestAsset::RegisterClass, nullptr, nullptr,
                           nullptr);
});
}
}
