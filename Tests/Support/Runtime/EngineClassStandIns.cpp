#include "Tests/Support/Runtime/EngineClassStandIns.h"

#include "Runtime/camera/RenderManager.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Tests/Runtime/core/objects/EngineTestEnvironment.h"

namespace EngineClassStandIns
{
template <class TransferFunction>
void Material::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Textures);
}
IMPLEMENT_OBJECT_SERIALIZE(Material)

namespace
{
template <class T>
void RegisterStandInIfAbsent()
{
    if (GetRegisteredClass(T::kClassID) == nullptr)
        T::RegisterClass();
}

// A free class id whose callbacks run after every engine class's.
constexpr ClassID kStandInRegistrationSlot = 229;
// The render manager is made by the graphics settings' class initialisation, a class the
// player does not build yet; until then a free id's callbacks make and free it.
constexpr ClassID kRenderManagerSlot = 225;

void RegisterStandIns()
{
    RegisterStandInIfAbsent<Mesh>();
    RegisterStandInIfAbsent<Material>();
    RegisterStandInIfAbsent<CapsuleCollider>();
    RegisterStandInIfAbsent<MeshCollider>();
    RegisterStandInIfAbsent<SkinnedMeshRenderer>();
}

const bool gStandInsRegistered = AddTestClassRegistration([] {
    RegisterClassCallbacks(kStandInRegistrationSlot, &RegisterStandIns, nullptr, nullptr, nullptr);
    RegisterClassCallbacks(kRenderManagerSlot, nullptr, &CreateRenderManager, nullptr, &DestroyRenderManager);
});
}
}
