#include "Tests/Runtime/core/time/ServicesSerializedTestClasses.h"

#include "Runtime/serialize/TransferFunctions.h"

namespace ServicesTestClasses
{
template <class TransferFunction>
void Material::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Textures);
}
IMPLEMENT_OBJECT_SERIALIZE(Material)

template <class TransferFunction>
void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Materials);
}
IMPLEMENT_OBJECT_SERIALIZE(SkinnedMeshRenderer)

}
