/*
 * Builds orthographic projections, loads them into the device, and copies the device's matrices so
 * that a nested pass can put them back. The rectangle loaders go through MakeOrthoFromRect and
 * ApplyHalfTexelOffset, while the full-screen one works out its own shift as a fraction of the
 * viewport. Both Restore methods set projection and view before they recompute the shader clip
 * planes, because those planes are derived from what the device holds at that moment.
 */
#include "Runtime/camera/DeviceMatrices.h"

#include <array>
#include <cmath>

#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/ScreenRects.h"
#include "Runtime/gfxdevice/GfxDevice.h"

namespace device_matrices
{
int BuiltinVectorIndexOf(const char* name)
{
    // Stays -1 when the lookup leaves it alone. The names are initialised first because the lookup
    // depends on them.
    int index = -1;
    InitializeBuiltinShaderParamNames();
    IsVectorBuiltinParam(name, index);
    return index;
}

Matrix4x4f MatrixFromDevice(const float* values)
{
    Matrix4x4f matrix;
    matrix.SetFromFloats(values);
    return matrix;
}
}

void GetHalfTexelOffset(const GfxDevice& device, float& x, float& y)
{
    x = 0.0f;
    y = 0.0f;
    if (!device.UsesHalfTexelOffset())
        return;
    x = 0.5f;
    y = device.GetActiveRenderTexture() != nullptr ? 0.5f : -0.5f;
}

void ApplyHalfTexelOffset(const GfxDevice& device, bool flipY, Matrix4x4f& matrix)
{
    float x = 0.0f;
    float y = 0.0f;
    GetHalfTexelOffset(device, x, y);
    if (flipY)
        y = -y;
    // Moves the input by (-x, -y) ahead of the projection, which holds for a matrix with only
    // scale and translation in x and y. For a rectangle 200 wide m_Data[0] is 2 / 200 = 0.01, so x
    // = 0.5 shifts the result by 0.005, half a unit of the rectangle.
    matrix.m_Data[12] -= x * matrix.m_Data[0];
    matrix.m_Data[13] -= y * matrix.m_Data[5];
}

Matrix4x4f MakeOrthoFromRect(const Rectf& rect)
{
    Matrix4x4f matrix;
    matrix.SetOrtho(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height, -1.0f, 100.0f);
    return matrix;
}

void LoadRectOrthoMatrix(const Rectf& rect, GfxDevice& device, bool setViewIdentity, bool flipY)
{
    Matrix4x4f projection = MakeOrthoFromRect(rect);
    ApplyHalfTexelOffset(device, flipY, projection);
    device.SetProjectionMatrix(projection.m_Data);
    if (setViewIdentity)
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        device.SetViewMatrix(identity.m_Data);
    }
}

void LoadFullScreenOrthoMatrix(bool noHalfTexel, GfxDevice& device, float nearPlane, float farPlane)
{
    float dx = 0.0f;
    float dy = 0.0f;
    if (device.UsesHalfTexelOffset() && !noHalfTexel)
    {
        int viewport[4];
        device.GetViewport(viewport);
        // The projection spans 0 to 1, so half a texel is a fraction of the viewport: 0.5 / 1000 =
        // 0.0005 for a width of 1000. An axis of size zero gets no shift instead of a division by
        // zero.
        dx = viewport[2] != 0 ? 0.5f / static_cast<float>(viewport[2]) : 0.0f;
        dy = viewport[3] != 0 ? 0.5f / static_cast<float>(viewport[3]) : 0.0f;
        if (device.GetActiveRenderTexture() == nullptr)
            dy = -dy;
    }
    Matrix4x4f projection;
    projection.SetOrtho(dx, dx + 1.0f, dy, dy + 1.0f, nearPlane, farPlane);
    device.SetProjectionMatrix(projection.m_Data);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity.m_Data);
}

void LoadWindowOrthoMatrix()
{
    GfxDevice& device = GetGfxDevice();
    const Rectf window = GetRenderManager().GetWindowRect();
    // Only the viewport copy is flipped for the back buffer; the projection below keeps the
    // unflipped window rectangle.
    RectInt viewport = RectfToRectInt(window);
    FlipRectYForBackBuffer(device, viewport);
    device.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    LoadRectOrthoMatrix(window, device, true, false);
}

void ExtractProjectionPlanes(const Matrix4x4f& m, Plane planes[6])
{
    auto row = [&m](int r) {
        return std::array<float, 4>{m.Get(r, 0), m.Get(r, 1), m.Get(r, 2), m.Get(r, 3)};
    };
    const std::array<float, 4> rows[4] = {row(0), row(1), row(2), row(3)};
    for (int i = 0; i < 6; ++i)
    {
        // Clip space keeps -w <= x <= w, so w + x and w - x give the left and right planes. i / 2
        // picks the x, y or z row and an even i adds it: i = 3 is row 3 minus row 1, the top
        // plane. Normals point inward.
        const std::array<float, 4>& other = rows[i / 2];
        const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        float a = rows[3][0] + sign * other[0];
        float b = rows[3][1] + sign * other[1];
        float c = rows[3][2] + sign * other[2];
        float d = rows[3][3] + sign * other[3];
        const float length = std::sqrt(a * a + b * b + c * c);
        planes[i].normal = Vector3f(a / length, b / length, c / length);
        planes[i].distance = d / length;
    }
}

void UpdateCameraClipPlaneParams(GfxDevice& device)
{
    // Looked up once. The other planes go to the five indices after it, so the six parameters have
    // to stay consecutive.
    static const int kFirstPlane = device_matrices::BuiltinVectorIndexOf("darev_CameraWorldClipPlanes0");
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(device_matrices::MatrixFromDevice(device.GetProjectionMatrix()),
                        device_matrices::MatrixFromDevice(device.GetViewMatrix()), viewProjection);
    Plane planes[6];
    ExtractProjectionPlanes(viewProjection, planes);
    BuiltinParamValues& values = device.GetBuiltinParamValues();
    for (int i = 0; i < 6; ++i)
        values.SetVector(kFirstPlane + i, planes[i].normal.x, planes[i].normal.y, planes[i].normal.z,
                         planes[i].distance);
}

SavedDeviceMatrices::SavedDeviceMatrices(GfxDevice& device)
    : m_Device(device),
      m_World(device_matrices::MatrixFromDevice(device.GetWorldMatrix())),
      m_View(device_matrices::MatrixFromDevice(device.GetViewMatrix())),
      m_Projection(device_matrices::MatrixFromDevice(device.GetProjectionMatrix()))
{
}

void SavedDeviceMatrices::Restore()
{
    m_Device.SetProjectionMatrix(m_Projection.m_Data);
    m_Device.SetViewMatrix(m_View.m_Data);
    m_Device.SetWorldMatrix(m_World.m_Data);
    UpdateCameraClipPlaneParams(m_Device);
}

SavedViewProjMatrices::SavedViewProjMatrices(GfxDevice& device)
    : m_Device(device),
      m_View(device_matrices::MatrixFromDevice(device.GetViewMatrix())),
      m_Projection(device_matrices::MatrixFromDevice(device.GetProjectionMatrix()))
{
}

// The world matrix is neither saved nor restored here; a pass that changes it needs
// SavedDeviceMatrices.
void SavedViewProjMatrices::Restore()
{
    m_Device.SetProjectionMatrix(m_Projection.m_Data);
    m_Device.SetViewMatrix(m_View.m_Data);
    UpdateCameraClipPlaneParams(m_Device);
}
