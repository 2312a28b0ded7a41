// The device matrices every drawing path shares: vader-space and full-screen orthographic
// projections, the half-texel shift, clip planes from a matrix and the camera's world-space
// clip planes for shaders, and saving and restoring the device's matrices around a nested
// pass. Uses the device and the render manager's window rectangle.
#pragma once

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Rect.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"

class GfxDevice;

// The shift a vader centre needs: (0.5, -0.5) on the back buffer and (0.5, 0.5) into a
// render texture on devices that need one, else none.
void GetHalfTexelOffset(const GfxDevice& device, float& x, float& y);
void ApplyHalfTexelOffset(const GfxDevice& device, bool flipY, Matrix4x4f& matrix);

Matrix4x4f MakeOrthoFromRect(const Rectf& rect);
void LoadRectOrthoMatrix(const Rectf& rect, GfxDevice& device, bool setViewIdentity, bool flipY);
void LoadFullScreenOrthoMatrix(bool noHalfTexel, GfxDevice& device, float nearPlane, float farPlane);
// The window rectangle as viewport and orthographic projection, for immediate-mode GUI.
void LoadWindowOrthoMatrix();

// Left, right, bottom, top, near, far, each normalised by its normal's length.
void ExtractProjectionPlanes(const Matrix4x4f& matrix, Plane planes[6]);
// The six planes of projection x view into "darev_CameraWorldClipPlanes0" to "...5".
void UpdateCameraClipPlaneParams(GfxDevice& device);

class SavedDeviceMatrices
{
public:
    explicit SavedDeviceMatrices(GfxDevice& device);
    // Projection, then view, then world, then the clip-plane parameters.
    void Restore();

private:
    GfxDevice& m_Device;
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
};

class SavedViewProjMatrices
{
public:
    explicit SavedViewProjMatrices(GfxDevice& device);
    void Restore();

private:
    GfxDevice& m_Device;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
};
