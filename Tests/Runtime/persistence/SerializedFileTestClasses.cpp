/*
 * Registers the test classes with the engine and defines the order in which their fields pass
 * through a transfer. A static initialiser hands RegisterClasses over as a callback, and the flag
 * it may set tells the tests whose script behaviour they are dealing with. Each Transfer serves
 * reading and writing alike, so its order of fields is the stored byte order and has to change
 * together with the type descriptions and the hex data in the tests.
 */
#include "Tests/Runtime/persistence/SerializedFileTestClasses.h"

#include "Runtime/serialize/TransferFunctions.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

namespace SerializedFileTestClasses
{
namespace
{
bool gScriptBehaviourStandIn = false;

// Runs after the engine's classes, so the stand-in never replaces a real script behaviour.
constexpr ClassID kRegistrationSlot = 177;

void RegisterClasses()
{
    Holder::RegisterClass();
    ShortReader::RegisterClass();
    ImageHolder::RegisterClass();
    if (GetRegisteredClass(ScriptBehaviour::kClassID) == nullptr)
    {
        ScriptBehaviour::RegisterClass();
        gScriptBehaviourStandIn = true;
    }
}

const bool gSerializedFileTestClassesRegistered =
    AddTestClassRegistration([] { RegisterClassCallbacks(kRegistrationSlot, &RegisterClasses, nullptr, nullptr, nullptr); });
}

bool IsScriptBehaviourStandIn()
{
    return gScriptBehaviourStandIn;
}

template <class TransferFunction>
void Holder::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Value);
    TRANSFER(m_Scale);
    TRANSFER(m_Enabled);
    // The bool takes one byte, so the count of m_Values would start off a 4-byte boundary without
    // this. It pairs with "align": true in kTypesJson.
    transfer.Align();
    TRANSFER(m_Values);
    TRANSFER(m_Label);
    // These two ints together take the place of the single m_Target field in kTypesJson, file id
    // first.
    TRANSFER(m_TargetFileID);
    TRANSFER(m_TargetPathID);
}
IMPLEMENT_OBJECT_SERIALIZE(Holder)

template <class TransferFunction>
void ShortReader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Value);
}
IMPLEMENT_OBJECT_SERIALIZE(ShortReader)

template <class TransferFunction>
void ScriptBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Value);
}
IMPLEMENT_OBJECT_SERIALIZE(ScriptBehaviour)

template <class TransferFunction>
void ImageHolder::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Has to come before m_Samples, whose stored count and offset refer to the selected image.
    // Writing has no cached reader to select on.
    if constexpr (TransferFunction::IsReading())
        transfer.GetCachedReader().SelectResourceImage(kResourceImageDefault);
    TRANSFER(m_Samples);
    TRANSFER(m_After);
}
IMPLEMENT_OBJECT_SERIALIZE(ImageHolder)

const char* const kTypesJson = R"([
  {"class": "Holder", "classID": 175, "fields": [
    {"name": "m_Name", "type": "string"},
    {"name": "m_Value", "type": "int"},
    {"name": "m_Scale", "type": "float"},
    {"name": "m_Enabled", "type": "bool", "align": true},
    {"name": "m_Values", "type": "vector", "element": {"type": "float"}},
    {"name": "m_Label", "type": "string"},
    {"name": "m_Target", "type": "PPtr<Holder>"}]},
  {"class": "ShortReader", "classID": 176, "fields": [
    {"name": "m_Name", "type": "string"},
    {"name": "m_Value", "type": "int"}]}
])";
}
