// The serialized form of Camera ("Camera" version 2). Data written before "orthographic"
// was renamed carries "is ortho graphic"; the class initialisation registers the rename.
#include "Runtime/camera/BitField.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// Passed for the clear flags, background colour and field of view; the other fields use the
// default flags.
constexpr uint32_t kCameraAnimatableMetaFlag = 0x800;
}

// One function handles each transfer direction, so the order of the calls is the layout of the
// data. The quoted names belong to the stored format: renaming one needs a registered rename, as
// "orthographic" has.
template <class TransferFunction>
void Camera::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags", kCameraAnimatableMetaFlag);
    transfer.Transfer(m_BackGroundColor, "m_BackGroundColor", kCameraAnimatableMetaFlag);
    transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view", kCameraAnimatableMetaFlag);
    transfer.Transfer(m_Orthographic, "orthographic");
    // Pads after the bool so that the float that follows starts on an aligned position; the two
    // bools further down are padded together.
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    // The mask travels as a BitField through a local. Copying it back stores the loaded value on
    // reading and changes nothing on writing.
    BitField cullingMask;
    cullingMask.m_Bits = m_CullingMask;
    transfer.Transfer(cullingMask, "m_CullingMask");
    m_CullingMask = cullingMask.m_Bits;
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_TargetDisplay, "m_TargetDisplay");
    transfer.Transfer(m_HDR, "m_HDR");
    transfer.Transfer(m_OcclusionCulling, "m_OcclusionCulling");
    transfer.Align();
    transfer.Transfer(m_StereoConvergence, "m_StereoConvergence");
    transfer.Transfer(m_StereoSeparation, "m_StereoSeparation");
}

IMPLEMENT_OBJECT_SERIALIZE(Camera)
