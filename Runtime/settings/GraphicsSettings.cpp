/*
 * Ties the render manager's lifetime to this class's registration and carries the shader list
 * through serialization.
 */
#include "Runtime/settings/GraphicsSettings.h"

#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"

// The null argument is the post-initialise step, which this class does not need; creation and
// clean-up sit on either side.
void GraphicsSettings::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &CreateRenderManager, nullptr, &DestroyRenderManager);
}

template <class TransferFunction>
void GraphicsSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TRANSFER(m_AlwaysIncludedShaders);
}

IMPLEMENT_OBJECT_SERIALIZE(GraphicsSettings)

GraphicsSettings* GetGraphicsSettingsPtr()
{
    return static_cast<GraphicsSettings*>(GetManagerPointerFromContext(kGraphicsSettingsSlot));
}
