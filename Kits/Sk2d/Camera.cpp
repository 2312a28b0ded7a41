/*
 * Computes, for a camera component, the projection of the engine camera beside it, so that a
 * native resolution maps onto whatever pixel area that camera covers. UpdateCameraMatrix is the
 * hub: it finds the settings root, measures the screen, picks a resolution override, turns it into
 * scale, offset and matrix, and leaves the visible and native extents behind. Anchors and size
 * queries depend on those results, so they see the state of the last update. Shared state is the
 * static camera list, filled in Awake or OnEnable and pruned in OnDestroy, and the static inst
 * pointer. Sprite scaling looks its camera up in that list by layer.
 */
#include "Kits/Sk2d/Camera.h"

#include <cmath>
#include <vector>

#include "Kits/Sk2d/UpdateManager.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/TypedLookups.h"

namespace SE = RevazErevav;
using Sk2d::Required;
using Settings = sk2dCameraSettings;
using Override = sk2dCameraResolutionOverride;

namespace
{
// Tests through the engine's own object conversion instead of comparing the pointer. Callers hand
// it null as well, for instance get_SettingsRoot when a camera inherits from nothing.
bool CamAlive(SE::Object* object)
{
    return SE::Object::op_Implicit(object);
}

// Mirrors negative values before rounding so that halves move outwards on both sides: 2.5 gives 3
// and -2.5 gives -3, where floor(value + 0.5) alone would give -2.
float CamRoundAwayFromZero(float value)
{
    return value < 0.0f ? -std::floor(-value + 0.5f) : std::floor(value + 0.5f);
}

// The static list starts as null and is created at the first request, so the code here goes
// through this function and not through allCameras directly.
System::Collections::Generic::List<sk2dCamera*>* CamAll()
{
    if (sk2dCamera::allCameras == nullptr)
        sk2dCamera::allCameras = ScriptNew<System::Collections::Generic::List<sk2dCamera*>>();
    return sk2dCamera::allCameras;
}

// Compares plain pointers without an alive test. Awake and OnEnable both ask before adding, which
// keeps a camera to a single entry whichever of them runs first.
bool CamListed(sk2dCamera* camera)
{
    auto* all = CamAll();
    for (int32_t i = 0; i < all->Count(); ++i)
        if ((*all)[i] == camera)
            return true;
    return false;
}

// Copies the survivors out and refills the same list object, so holders of the list pointer stay
// valid. The order is kept, which matters because CameraForLayer returns the first match.
void CamUnlist(sk2dCamera* camera)
{
    auto* all = CamAll();
    std::vector<sk2dCamera*> kept;
    for (int32_t i = 0; i < all->Count(); ++i)
        if ((*all)[i] != camera)
            kept.push_back((*all)[i]);
    all->Clear();
    for (sk2dCamera* c : kept)
        all->Add(c);
}
}

// ---- records ----

sk2dCameraSettings::sk2dCameraSettings()
    : projection(ProjectionType::Orthographic), orthographicSize(10.0f), orthographicPixelsPerMeter(100.0f),
      orthographicOrigin(OrthographicOrigin::Center), orthographicType(OrthographicType::PixelsPerMeter),
      transparencySortMode(SE::TransparencySortMode::Default), fieldOfView(60.0f), rect(0.0f, 0.0f, 1.0f, 1.0f)
{
}

sk2dCameraResolutionOverride::sk2dCameraResolutionOverride()
    : name(nullptr), matchBy(MatchByType::Resolution), width(0), height(0), aspectRatioNumerator(4.0f),
      aspectRatioDenominator(3.0f), scale(1.0f), offsetPixels(0.0f, 0.0f), autoScaleMode(AutoScaleMode::None),
      fitMode(FitMode::Constant)
{
}

// A wildcard matches any size, so a camera that has only this entry gets an override at every
// resolution.
sk2dCameraResolutionOverride* sk2dCameraResolutionOverride::get_DefaultOverride()
{
    auto* result = ScriptNew<sk2dCameraResolutionOverride>();
    result->name = Sk2d::Text("Override");
    result->matchBy = MatchByType::Wildcard;
    result->autoScaleMode = AutoScaleMode::FitVisible;
    result->fitMode = FitMode::Center;
    return result;
}

// Expects the size in pixels. Only the first matching entry of a list is used, so a wildcard hides
// the entries behind it.
bool sk2dCameraResolutionOverride::Match(int32_t vaderWidth, int32_t vaderHeight)
{
    switch (matchBy)
    {
    case MatchByType::Wildcard: return true;
    // Both sides must be equal to the pixel; there is no tolerance.
    case MatchByType::Resolution: return vaderWidth == width && vaderHeight == height;
    case MatchByType::AspectRatio:
        // Derives the height that the ratio demands for this width. At 4:3, 1024 gives 1024 * 3 /
        // 4 = 768 and matches 1024x768; at 16:9, 1366 gives 768.375 and does not match 768.
        return SE::Mathf::Approximately(static_cast<float>(vaderWidth) * aspectRatioDenominator / aspectRatioNumerator,
                                        static_cast<float>(vaderHeight));
    default: return false;
    }
}

// Data of version 0 had no matchBy to go by, so it is derived from the size and any present value
// is overwritten. Other versions are left untouched.
void sk2dCameraResolutionOverride::Upgrade(int32_t version)
{
    if (version != 0)
        return;
    // Both numbers have to agree: 0x0 and -1x-1 mean any size, while a pair such as 960x640
    // becomes an exact match.
    const bool any = (width == 0 && height == 0) || (width == -1 && height == -1);
    matchBy = any ? MatchByType::Wildcard : MatchByType::Resolution;
}

// ---- sk2dCamera ----

sk2dCamera::sk2dCamera()
    : version(0), cameraSettings(ScriptNew<sk2dCameraSettings>()),
      resolutionOverride(Sk2d::NewArray<sk2dCameraResolutionOverride*>(1)), nativeResolutionWidth(960),
      nativeResolutionHeight(640), viewportClippingEnabled(false), viewportRegion(0.0f, 0.0f, 100.0f, 100.0f),
      zoomFactor(1.0f), forceResolutionInEditor(false), forceResolution(960.0f, 640.0f), _targetResolution(0.0f, 0.0f),
      unitRect(0.0f, 0.0f, 1.0f, 1.0f)
{
    (*resolutionOverride)[0] = sk2dCameraResolutionOverride::get_DefaultOverride();
}

// Walks inheritSettings to the camera whose settings count and caches it in _settingsRoot, so the
// chain is followed once and not at every query. A camera that inherits from nothing is its own
// root.
sk2dCamera* sk2dCamera::get_SettingsRoot()
{
    if (!_settingsRoot)
    {
        // Follow the chain; a camera naming itself ends it, and where a loop closes that camera
        // is the root instead of walking forever.
        std::vector<sk2dCamera*> visited;
        sk2dCamera* camera = this;
        for (;;)
        {
            visited.push_back(camera);
            sk2dCamera* next = camera->inheritSettings.Get();
            if (!CamAlive(next) || next == camera)
                break;
            // Example: A inherits from B, B from C, and C from B. Starting at A the walk visits A,
            // B and C, finds B already visited, and settles on C.
            bool seen = false;
            for (sk2dCamera* v : visited)
                seen = seen || v == next;
            if (seen)
                break;
            camera = next;
        }
        _settingsRoot = camera;
    }
    return _settingsRoot.Get();
}

void sk2dCamera::set_InheritConfig(sk2dCamera* value)
{
    // Setting the same camera again keeps the cached root; a real change drops it, and the next
    // get_SettingsRoot walks the chain anew.
    if (!(inheritSettings == SE::ObjectRef<sk2dCamera>(value)))
    {
        inheritSettings = value;
        _settingsRoot = nullptr;
    }
}

// Looks the component up on first use and stores the reference. While none is attached, each call
// searches again and logs the error, so callers wrap the result in Required or test it with
// CamAlive.
SE::Camera* sk2dCamera::get_DarevCamera()
{
    if (!_darevCamera)
    {
        _darevCamera = GetComponent<SE::Camera>();
        if (!_darevCamera)
            Sk2d::LogError("A darev camera must be attached to the sk2dCamera script");
    }
    return _darevCamera.Get();
}

// Scans in the order of registration, so with several cameras drawing a layer the earliest listed
// one wins. Returns null when no live camera shows the layer.
sk2dCamera* sk2dCamera::CameraForLayer(int32_t layer)
{
    auto* all = CamAll();
    for (int32_t i = 0; i < all->Count(); ++i)
    {
        sk2dCamera* camera = (*all)[i];
        if (!CamAlive(camera))
            continue;
        SE::Camera* engineCamera = camera->get_DarevCamera();
        // The culling mask holds one bit per layer: layer 8 is tested with 1 << 8 = 256.
        if (CamAlive(engineCamera) && (engineCamera->get_cullingMask() & (1 << layer)) != 0)
            return camera;
    }
    return nullptr;
}

// Picks the camera whose pixel size counts as the screen. A clipped camera covers only its region,
// so its fit is measured on the inherited camera, provided that one has the full 0,0,1,1 viewport;
// otherwise its own camera is used.
SE::Camera* sk2dCamera::get_ScreenCamera()
{
    if (viewportClippingEnabled && inheritSettings)
    {
        SE::Camera* inherited = inheritSettings->get_DarevCamera();
        if (CamAlive(inherited) && inherited->get_rect() == unitRect)
            return inherited;
    }
    return get_DarevCamera();
}

// Takes the list from the settings root but the pixel size from this camera's own screen. Null
// entries are skipped, and a null result stands for scale 1 and offset 0 in the two functions that
// consume it.
sk2dCameraResolutionOverride* sk2dCamera::get_CurrentResolutionOverride()
{
    sk2dCamera* root = get_SettingsRoot();
    SE::Camera* screen = Required(get_ScreenCamera());
    const int32_t w = static_cast<int32_t>(screen->get_vaderWidth());
    const int32_t h = static_cast<int32_t>(screen->get_vaderHeight());
    for (int32_t i = 0; i < Sk2d::LengthOrZero(root->resolutionOverride); ++i)
    {
        sk2dCameraResolutionOverride* candidate = (*root->resolutionOverride)[i];
        if (candidate != nullptr && candidate->Match(w, h))
            return candidate;
    }
    return nullptr;
}

SE::Vector2 sk2dCamera::get_NativeResolution()
{
    return SE::Vector2(static_cast<float>(nativeResolutionWidth), static_cast<float>(nativeResolutionHeight));
}

// Distance from the lower left corner of the native area to that of the visible area. With visible
// extents starting at -4.8, -3.6 and native ones at -4.8, -3.2 the result is 0, -0.4.
SE::Vector2 sk2dCamera::get_ScreenOffset()
{
    return SE::Vector2(_screenExtents.get_xMin() - _nativeScreenExtents.get_xMin(),
                       _screenExtents.get_yMin() - _nativeScreenExtents.get_yMin());
}

// Returns the upper right corner of the visible extents, which equals their size only when they
// start at 0,0. get_ScaledResolution returns width and height.
SE::Vector2 sk2dCamera::get_ScreenResolution()
{
    return SE::Vector2(_screenExtents.get_xMax(), _screenExtents.get_yMax());
}

SE::Vector2 sk2dCamera::get_ScaledResolution()
{
    return SE::Vector2(_screenExtents.get_width(), _screenExtents.get_height());
}

// The lower bound keeps the factor positive, since the projection divides by it.
void sk2dCamera::set_ZoomFactor(float value)
{
    zoomFactor = std::max(0.01f, value);
}

// Reciprocal of the zoom: factor 2 gives 0.5. The bound covers a stored factor of 0, which did not
// pass through the setter.
float sk2dCamera::get_zoomScale()
{
    return 1.0f / std::max(0.001f, zoomFactor);
}

// Inverse of the getter with both ends limited: 0.5 gives factor 2, 0 gives 1000, and 200 would
// give 0.005 but is raised to 0.01.
void sk2dCamera::set_zoomScale(float value)
{
    zoomFactor = std::max(0.01f, 1.0f / std::max(0.001f, value));
}

// World size of one native pixel, without the zoom. An orthographic camera ignores the distance; a
// perspective one grows linearly with it.
float sk2dCamera::GetSizeAtDistance(float distance)
{
    sk2dCamera* root = get_SettingsRoot();
    Settings* settings = root->cameraSettings;
    switch (settings->projection)
    {
    case Settings::ProjectionType::Perspective:
        // The view is 2 * distance * tan(fov / 2) high, spread over the native height. With 60
        // degrees, distance 10 and 640 pixels that is 11.547 / 640, about 0.018.
        return std::tan(cameraSettings->fieldOfView * 0.017453292f * 0.5f) * distance * 2.0f /
               static_cast<float>(root->nativeResolutionHeight);
    case Settings::ProjectionType::Orthographic:
        if (settings->orthographicType == Settings::OrthographicType::PixelsPerMeter)
            return 1.0f / settings->orthographicPixelsPerMeter;
        // orthographicSize is half the view height: size 10 over 640 pixels gives 20 / 640 =
        // 0.03125.
        return 2.0f * settings->orthographicSize / static_cast<float>(root->nativeResolutionHeight);
    default: return 1.0f;
    }
}

// Returns screen pixels per native pixel on each axis. Expects w and h above 0, which
// UpdateCameraMatrix ensures by returning early.
SE::Vector2 sk2dCamera::GetScaleForOverride(sk2dCamera* root, Override* currentOverride, float w, float h)
{
    if (currentOverride == nullptr)
        return SE::Vector2(1.0f, 1.0f);
    const float nw = static_cast<float>(root->nativeResolutionWidth);
    const float nh = static_cast<float>(root->nativeResolutionHeight);
    // Takes the smaller of the two ratios, so the whole native area stays visible. For 960x640 on
    // 1024x768, 1.333 < 1.5 selects 1024 / 960 = 1.067; the height ratio 1.2 would cut off the
    // sides.
    const float fitVisible = w / h < nw / nh ? w / nw : h / nh;
    switch (currentOverride->autoScaleMode)
    {
    case Override::AutoScaleMode::FitWidth: return SE::Vector2(w / nw, w / nw);
    case Override::AutoScaleMode::FitHeight: return SE::Vector2(h / nh, h / nh);
    case Override::AutoScaleMode::FitVisible: return SE::Vector2(fitVisible, fitVisible);
    case Override::AutoScaleMode::StretchToFit: return SE::Vector2(w / nw, h / nh);
    case Override::AutoScaleMode::ClosestMultipleOfTwo:
    {
        // Above 1 the scale is rounded down to a whole number, so 2.7 gives 2 and 3.2 gives 3. At
        // 1 or below it drops to a power of two: log2(0.7) is about -0.51, floored to -1, giving
        // 0.5.
        const float s = fitVisible > 1.0f ? std::floor(fitVisible) : std::pow(2.0f, std::floor(std::log2(fitVisible)));
        return SE::Vector2(s, s);
    }
    case Override::AutoScaleMode::VaderPerfect: return SE::Vector2(1.0f, 1.0f);
    case Override::AutoScaleMode::Fill:
    {
        // The larger ratio leaves no border, at the price of cutting off the native area on the
        // other axis.
        const float s = std::max(w / nw, h / nh);
        return SE::Vector2(s, s);
    }
    // Reached by None, which applies the override's fixed scale.
    default: return SE::Vector2(currentOverride->scale, currentOverride->scale);
    }
}

// Returns where the view's lower left edge lies, in screen pixels before the scale is divided out.
// It needs the scale from GetScaleForOverride for the same override and size.
SE::Vector2 sk2dCamera::GetOffsetForOverride(sk2dCamera* root, Override* currentOverride, SE::Vector2 scale, float w,
                                             float h)
{
    if (currentOverride == nullptr)
        return SE::Vector2(0.0f, 0.0f);
    // Negated because the edge moves against the picture: an offset of 10 puts the left edge at
    // -10, and the picture appears 10 pixels further right.
    if (currentOverride->fitMode == Override::FitMode::Constant)
        return -currentOverride->offsetPixels;
    // Only the BottomLeft origin needs an offset here. With the Center origin,
    // GetProjectionMatrixForOverride shifts the edges by half the view itself.
    if (currentOverride->fitMode == Override::FitMode::Center &&
        root->cameraSettings->orthographicOrigin == Settings::OrthographicOrigin::BottomLeft)
    {
        const float nw = static_cast<float>(root->nativeResolutionWidth);
        const float nh = static_cast<float>(root->nativeResolutionHeight);
        // Half of what is left over, as whole pixels so that texels stay aligned. A native width
        // of 960 at scale 1 on 1024 gives (960 - 1024) / 2 = -32, a border of 32 on each side.
        return SE::Vector2(CamRoundAwayFromZero((nw * scale.x - w) * 0.5f),
                           CamRoundAwayFromZero((nh * scale.y - h) * 0.5f));
    }
    return SE::Vector2(0.0f, 0.0f);
}

// Scale multiplies only the diagonal and not the translation, so the visible range on x is left /
// scale.x to right / scale.x. That is why the stored extents divide by the scale. Opposite edges,
// and the near and far planes, must differ.
SE::Matrix4x4 sk2dCamera::OrthoOffCenter(SE::Vector2 scale, float left, float right, float bottom, float top,
                                         float nearPlane, float farPlane)
{
    SE::Matrix4x4 m = SE::Matrix4x4::get_zero();
    m.m00 = 2.0f / (right - left) * scale.x;
    m.m03 = -(right + left) / (right - left);
    m.m11 = 2.0f / (top - bottom) * scale.y;
    m.m13 = -(top + bottom) / (top - bottom);
    m.m22 = -2.0f / (farPlane - nearPlane);
    m.m23 = -(farPlane + nearPlane) / (farPlane - nearPlane);
    m.m33 = 1.0f;
    return m;
}

// Works in screen pixels first, then converts to world units with zoom and unit size. Besides
// returning the matrix it may set the engine camera's viewport, and it overwrites both stored
// extents, so it is not a pure query.
SE::Matrix4x4 sk2dCamera::GetProjectionMatrixForOverride(sk2dCamera* root, Override* currentOverride, float w, float h,
                                                         bool halfTexelOffset, int32_t platform)
{
    SE::Vector2 scale = GetScaleForOverride(root, currentOverride, w, h);
    const SE::Vector2 offset = GetOffsetForOverride(root, currentOverride, scale, w, h);
    float L = offset.x, B = offset.y, R = L + w, T = B + h;
    SE::Vector2 nativeOffset(0.0f, 0.0f);
    SE::Camera* engineCamera = Required(get_DarevCamera());
    const bool centred = root->cameraSettings->orthographicOrigin == Settings::OrthographicOrigin::Center;
    const float nw = static_cast<float>(root->nativeResolutionWidth);
    const float nh = static_cast<float>(root->nativeResolutionHeight);

    if (viewportClippingEnabled && inheritSettings)
    {
        // The region is given as x, y, width and height in native pixels; fractions are dropped so
        // its edges fall on whole native pixels.
        const float vx = std::trunc(viewportRegion.x), vy = std::trunc(viewportRegion.y);
        const float vw = std::trunc(viewportRegion.z), vh = std::trunc(viewportRegion.w);
        // Converts the region to a 0..1 viewport. With w = 1920, scale 2 and L = 0, a region at x
        // 100 with width 200 gives 100 / 960 = 0.104 and 200 / 960 = 0.208.
        SE::Rect rect(vx / (w / scale.x) - L / w, vy / (h / scale.y) - B / h, vw / (w / scale.x), vh / (h / scale.y));
        if (centred)
        {
            // Moves the viewport by half of the border around the native area. With w = 1920,
            // scale 1.5 and native width 960, 480 pixels remain and the shift is 0.125.
            rect.set_x(rect.get_x() + ((w - scale.x * nw) / w) * 0.5f);
            rect.set_y(rect.get_y() + ((h - scale.y * nh) / h) * 0.5f);
        }
        if (!(engineCamera->get_rect() == rect))
            engineCamera->set_rect(rect);
        // Share of the viewport that lies inside the screen on its right or upper side. The matrix
        // has to cover this part alone, or the picture would be squeezed.
        float fw = std::min(1.0f - rect.get_x(), rect.get_width());
        float fh = std::min(1.0f - rect.get_y(), rect.get_height());
        // Taken relative to L, so that the later addition puts L at scale.x * vx: region x 100 at
        // scale 2 ends at 200, or at 200 - 960 = -760 when a native width of 960 is centred.
        float px = scale.x * vx - L;
        float py = scale.y * vy - B;
        if (centred)
        {
            px -= scale.x * nw * 0.5f;
            py -= scale.y * nh * 0.5f;
        }
        // The viewport begins left of the screen, so the view starts further in. With x = -0.1,
        // width 0.3 and w = 1000, px grows by 100 and the visible share is 0.2.
        if (rect.get_x() < 0.0f)
        {
            px -= rect.get_x() * w;
            fw = rect.get_x() + rect.get_width();
        }
        if (rect.get_y() < 0.0f)
        {
            py -= rect.get_y() * h;
            fh = rect.get_y() + rect.get_height();
        }
        L += px;
        R = L + fw * w;
        B += py;
        T = B + fh * h;
    }
    else
    {
        if (!(engineCamera->get_rect() == cameraSettings->rect))
            engineCamera->set_rect(cameraSettings->rect);
        if (centred)
        {
            // Shifts the edges so that 0 lies in the middle: a 1024 pixel view without offset runs
            // from -512 to 512. Both halves are taken before L and B change.
            const float halfWidth = (R - L) * 0.5f, halfHeight = (T - B) * 0.5f;
            L -= halfWidth;
            R -= halfWidth;
            B -= halfHeight;
            T -= halfHeight;
            nativeOffset = SE::Vector2(-static_cast<float>(nativeResolutionWidth) * 0.5f,
                                       -static_cast<float>(nativeResolutionHeight) * 0.5f);
        }
        const SE::Rect rect = engineCamera->get_rect();
        // Counts only the part of the viewport before the right and upper screen edge.
        const float cw = std::min(rect.get_width(), 1.0f - rect.get_x());
        const float ch = std::min(rect.get_height(), 1.0f - rect.get_y());
        if (cw > 0.0f && ch > 0.0f)
        {
            // Undoes the shrinking that a partial viewport brings to the fit. At half width, 512
            // pixels over 960 native ones is divided by 0.5 and becomes 1024 / 960, the scale of
            // the full screen. The test above avoids a division by 0.
            scale.x /= cw;
            scale.y /= ch;
        }
    }

    const float zoom = 1.0f / zoomFactor;
    // The half pixel shifts both edges of an axis alike, so the view keeps its size. It enters
    // only the matrix; the extents below stay free of it.
    const float ht = halfTexelOffset && (platform == 2 || platform == 5 || platform == 7) ? 0.5f : 0.0f;
    Settings* settings = root->cameraSettings;
    // World units per native pixel: 100 pixels per meter give 0.01.
    const float u = settings->orthographicType == Settings::OrthographicType::PixelsPerMeter
                        ? 1.0f / settings->orthographicPixelsPerMeter
                        : 2.0f * settings->orthographicSize / nh;
    const float k = zoom * u;
    // Example with Center origin, 100 pixels per meter, zoom 1 and 960x640 on 1024x768: edges of
    // -512 and -384 at scale 1.067 give extents starting at -4.8, -3.6 with size 9.6 x 7.2. The
    // native area is 9.6 x 6.4.
    _screenExtents = SE::Rect(L * k / scale.x, B * k / scale.y, (R - L) * k / scale.x, (T - B) * k / scale.y);
    _nativeScreenExtents = SE::Rect(k * nativeOffset.x, k * nativeOffset.y, k * static_cast<float>(nativeResolutionWidth),
                                    k * static_cast<float>(nativeResolutionHeight));
    return OrthoOffCenter(scale, zoom * (L + ht) * u, zoom * (R + ht) * u, zoom * (B - ht) * u, zoom * (T - ht) * u,
                          engineCamera->get_nearClipPlane(), engineCamera->get_farClipPlane());
}

SE::Matrix4x4 sk2dCamera::OrientedProjection(SE::Matrix4x4 matrix, int32_t platform, int32_t orientation)
{
    if (platform != 21 || (orientation != 3 && orientation != 4))
        return matrix;
    // Multiplied from the left, the rotation acts on the projected result and turns the whole
    // picture, not the scene.
    const SE::Matrix4x4 rotation = SE::Matrix4x4::TRS(
        SE::Vector3::get_zero(), SE::Quaternion::Euler(0.0f, 0.0f, orientation == 3 ? -90.0f : 90.0f),
        SE::Vector3(1.0f, 1.0f, 1.0f));
    return rotation * matrix;
}

// Brings data of version 0 to the current layout, once. Both Awake and UpdateCameraMatrix call it
// first, because the settings they read may change here. The constructor also starts at 0, so a
// camera left at that version has its initial origin and pixel density replaced too.
void sk2dCamera::Upgrade()
{
    if (version == CURRENT_VERSION)
        return;
    if (version == 0)
    {
        cameraSettings->projection = Settings::ProjectionType::Orthographic;
        cameraSettings->orthographicType = Settings::OrthographicType::PixelsPerMeter;
        // One unit per pixel, counted from the lower left corner.
        cameraSettings->orthographicPixelsPerMeter = 1.0f;
        cameraSettings->orthographicOrigin = Settings::OrthographicOrigin::BottomLeft;
        for (int32_t i = 0; i < Sk2d::LengthOrZero(resolutionOverride); ++i)
            if ((*resolutionOverride)[i] != nullptr)
                (*resolutionOverride)[i]->Upgrade(0);
        if (SE::Camera* engineCamera = GetComponent<SE::Camera>(); CamAlive(engineCamera))
        {
            cameraSettings->rect = engineCamera->get_rect();
            if (!engineCamera->get_orthographic())
            {
                cameraSettings->projection = Settings::ProjectionType::Perspective;
                // UpdateCameraMatrix divides the field of view by the zoom, so it is multiplied in
                // beforehand: 60 degrees at zoom 2 are stored as 120 and come out as 60 again.
                cameraSettings->fieldOfView = engineCamera->get_fieldOfView() * zoomFactor;
            }
            engineCamera->set_hideFlags(static_cast<SE::HideFlags>(3));
        }
    }
    // Logged before the assignment, since the message names the old version.
    Sk2d::Log("sk2dCamera '" + Sk2d::UTF8(get_name()) + "' - Upgraded from version " + std::to_string(version));
    version = CURRENT_VERSION;
}

// Recomputes everything from the current settings and screen, so it can be called at any time
// after the engine camera exists. Values are compared before most writes to the engine camera,
// which leaves an unchanged camera alone.
void sk2dCamera::UpdateCameraMatrix()
{
    Upgrade();
    if (!viewportClippingEnabled)
        inst = this;
    SE::Camera* engineCamera = Required(get_DarevCamera());
    // Done before the pixel size is read, as the size depends on the viewport. A clipped camera
    // still carries the region set by its previous update.
    if (!(engineCamera->get_rect() == cameraSettings->rect))
        engineCamera->set_rect(cameraSettings->rect);
    SE::Camera* screen = Required(get_ScreenCamera());
    _targetResolution = SE::Vector2(screen->get_vaderWidth(), screen->get_vaderHeight());
    sk2dCamera* root = get_SettingsRoot();
    Settings* settings = root->cameraSettings;
    if (settings->projection == Settings::ProjectionType::Perspective)
    {
        engineCamera->set_orthographic(false);
        // Zooming in narrows the angle. The upper bound keeps it below 180 degrees: 60 at zoom
        // 0.25 would be 240 and becomes 179.9.
        const float fov = std::min(179.9f, settings->fieldOfView / std::max(0.001f, zoomFactor));
        if (engineCamera->get_fieldOfView() != fov)
            engineCamera->set_fieldOfView(fov);
        const float aspect = engineCamera->get_aspect();
        // In perspective the extents are not world units but a height of -1 to 1 with the width
        // following the aspect.
        _screenExtents = SE::Rect(-aspect, -1.0f, 2.0f * aspect, 2.0f);
        _nativeScreenExtents = _screenExtents;
        // Drops a matrix set earlier by the orthographic branch, so that the field of view takes
        // effect again.
        engineCamera->ResetProjectionMatrix();
    }
    else
    {
        engineCamera->set_orthographic(true);
        // A camera that covers no pixels (a stored viewport without width or height) has no
        // picture to fit: its projection and extents stay as they were instead of dividing by 0.
        if (_targetResolution.x <= 0.0f || _targetResolution.y <= 0.0f)
            return;
        const int32_t platform = static_cast<int32_t>(SE::Application::get_platform());
        // The override is chosen on the root, by the root's screen size, while the matrix is built
        // for this camera's own target size.
        SE::Matrix4x4 matrix = GetProjectionMatrixForOverride(root, root->get_CurrentResolutionOverride(),
                                                              _targetResolution.x, _targetResolution.y, true, platform);
        matrix = OrientedProjection(matrix, platform, static_cast<int32_t>(SE::Screen::get_orientation()));
        if (engineCamera->get_projectionMatrix() != matrix)
            engineCamera->set_projectionMatrix(matrix);
    }
}

// Upgrades before reading the projection, which the upgrade may change. The list entry made here
// lasts until OnDestroy, so disabling a camera does not remove it from CameraForLayer.
void sk2dCamera::Awake()
{
    Upgrade();
    if (!CamListed(this))
        CamAll()->Add(this);
    sk2dCamera* root = get_SettingsRoot();
    if (root->cameraSettings->projection == Settings::ProjectionType::Perspective)
        Required(get_DarevCamera())->set_transparencySortMode(root->cameraSettings->transparencySortMode);
}

void sk2dCamera::OnEnable()
{
    // A kit camera is useless without its engine camera: after the error line, enabling it
    // raises the null reference too, as any use of the missing camera would.
    Required(get_DarevCamera());
    // Run right away so that extents and matrix are already valid before the first cull.
    UpdateCameraMatrix();
    if (!viewportClippingEnabled)
        inst = this;
    if (!CamListed(this))
        CamAll()->Add(this);
}

void sk2dCamera::OnPreCull()
{
    // Sprite and text changes of the frame reach their meshes before this camera draws.
    sk2dUpdateManager::FlushQueues();
    // Repeated at each cull, which picks up changes of screen size, zoom or settings without any
    // notification.
    UpdateCameraMatrix();
}

// Removes the raw pointers held in the list and in inst. inst is cleared only if it still names
// this camera, as another one may have taken its place.
void sk2dCamera::OnDestroy()
{
    CamUnlist(this);
    if (inst == this)
        inst = nullptr;
}

// ---- sk2dCameraAnchor ----

sk2dCameraAnchor::sk2dCameraAnchor()
    : anchor(-1), _anchorPoint(sk2dBaseSprite::Anchor::UpperLeft), anchorToNativeBounds(false), offset(0.0f, 0.0f)
{
}

// Converts an older code on the first read and then sets it to -1, so the conversion never runs
// twice. Rows are swapped and columns kept: 0 becomes 6, 8 becomes 2, and 3 to 5 stay.
sk2dBaseSprite::Anchor sk2dCameraAnchor::get_AnchorPoint()
{
    if (anchor != -1)
    {
        // The older codes count rows from the top.
        if (anchor >= 0 && anchor <= 2)
            _anchorPoint = static_cast<sk2dBaseSprite::Anchor>(anchor + 6);
        else if (anchor >= 6 && anchor <= 8)
            _anchorPoint = static_cast<sk2dBaseSprite::Anchor>(anchor - 6);
        else
            _anchorPoint = static_cast<sk2dBaseSprite::Anchor>(anchor);
        anchor = -1;
    }
    return _anchorPoint;
}

// An older reference to a kit camera is exchanged once for the engine camera beside it. It is then
// cleared so that it cannot override a later set_AnchorCamera.
SE::Camera* sk2dCameraAnchor::get_AnchorCamera()
{
    if (sk2dCameraRef)
    {
        _anchorCamera = sk2dCameraRef->GetComponent<SE::Camera>();
        sk2dCameraRef = nullptr;
    }
    return _anchorCamera.Get();
}

// Dropping the cached camera makes the next UpdateTransform look up the kit camera again.
void sk2dCameraAnchor::set_AnchorCamera(SE::Camera* value)
{
    _anchorCamera = value;
    _anchorCameraCached = nullptr;
}

// Places the object at one of nine points. With an orthographic kit camera it uses the extents and
// writes the local position, which suits an object parented to that camera; otherwise it uses
// screen pixels and converts them to a world position. Does nothing without a live camera.
void sk2dCameraAnchor::UpdateTransform()
{
    SE::Camera* camera = get_AnchorCamera();
    if (!CamAlive(camera))
        return;
    // The component lookup runs only when the camera has changed, not at every update.
    if (!(_anchorCameraCached == SE::ObjectRef<SE::Camera>(camera)))
    {
        _anchorCameraCached = camera;
        _anchorSk2dCamera = camera->GetComponent<sk2dCamera>();
    }
    if (!_myTransform)
        _myTransform = get_transform();
    // The kit camera's own settings decide, not those it inherits.
    sk2dCamera* kitCamera = _anchorSk2dCamera.Get();
    if (CamAlive(kitCamera) && kitCamera->get_CameraSettings()->projection == Settings::ProjectionType::Perspective)
        kitCamera = nullptr;
    SE::Rect area;
    float p = 1.0f;
    if (CamAlive(kitCamera))
    {
        area = anchorToNativeBounds ? kitCamera->get_NativeScreenExtents() : kitCamera->get_ScreenExtents();
        // World size of one native pixel, so an offset of 10 at 100 pixels per meter moves the
        // object by 0.1. In the other branch p stays 1 and the offset counts screen pixels.
        p = kitCamera->GetSizeAtDistance(1.0f);
    }
    else
    {
        area = SE::Rect(0.0f, 0.0f, camera->get_vaderWidth(), camera->get_vaderHeight());
    }
    const int32_t point = static_cast<int32_t>(get_AnchorPoint());
    const float xs[3] = {area.get_xMin(), area.get_center().x, area.get_xMax()};
    const float ys[3] = {area.get_yMin(), area.get_center().y, area.get_yMax()};
    // Points count from the lower left, three to a row: 5 gives column 2 and row 1, the middle of
    // the right edge. Values outside 0 to 8 fall back to the lower left.
    const int32_t column = point >= 0 && point <= 8 ? point % 3 : 0;
    const int32_t row = point >= 0 && point <= 8 ? point / 3 : 0;
    SE::Vector3 position(xs[column] + p * offset.x, ys[row] + p * offset.y, _myTransform->get_localPosition().z);
    if (CamAlive(kitCamera))
    {
        if (_myTransform->get_localPosition() != position)
            _myTransform->set_localPosition(position);
    }
    else
    {
        // The z of the position, taken from the local position, serves as the distance from the
        // camera.
        const SE::Vector3 world = camera->ScreenToWorldPoint(position);
        if (_myTransform->get_position() != world)
            _myTransform->set_position(world);
    }
}

// ---- sk2dVaderPerfectHelper ----

sk2dVaderPerfectHelper::sk2dVaderPerfectHelper()
    : collectionTargetHeight(640), collectionOrthoSize(1.0f), targetResolutionHeight(640.0f), scaleD(0.0f), scaleK(0.0f)
{
}

// Finds the helper in the scene when none is known or the known one is gone, and runs Setup itself
// since Awake may not have run yet. Returns null if the scene has none.
sk2dVaderPerfectHelper* sk2dVaderPerfectHelper::get_inst()
{
    if (!CamAlive(_inst))
    {
        _inst = SE::Object::FindObjectOfType<sk2dVaderPerfectHelper>();
        if (CamAlive(_inst))
            _inst->Setup();
        else
            _inst = nullptr;
    }
    return _inst;
}

bool sk2dVaderPerfectHelper::get_CameraIsOrtho()
{
    return cam && cam->get_orthographic();
}

// Half the view height at that distance. The sign of zdist does not matter: 60 degrees at -10
// gives about 5.77.
float sk2dVaderPerfectHelper::CalculateScaleForPerspectiveCamera(float fov, float zdist)
{
    return std::fabs(std::tan(fov * 0.017453292f * 0.5f) * zdist);
}

// Prefers the camera on the same object and falls back to the main one; without either, the
// factors keep their values. targetResolutionHeight and collectionOrthoSize are divisors and must
// not be 0.
void sk2dVaderPerfectHelper::Setup()
{
    cam = GetComponent<SE::Camera>();
    if (!cam)
        cam = SE::Camera::get_main();
    if (!cam)
        return;
    const float ratio = static_cast<float>(collectionTargetHeight) / targetResolutionHeight;
    if (cam->get_orthographic())
    {
        // An orthographic view has the same scale at any depth, so only the constant part is used.
        // Ratio 1, size 10 and collection size 1 give 10.
        scaleK = ratio * cam->get_orthographicSize() / collectionOrthoSize;
        scaleD = 0.0f;
    }
    else
    {
        scaleD = ratio * std::tan(cam->get_fieldOfView() * 0.017453292f * 0.5f) / collectionOrthoSize;
        // Chosen so that scaleK + scaleD * z equals scaleD times the distance from the camera.
        // With the camera at z -10 and scaleD 0.5, scaleK is 5, and z = 10 gives 10.
        scaleK = -scaleD * cam->get_transform()->get_position().z;
    }
}

void sk2dVaderPerfectHelper::Awake()
{
    Setup();
    // The last helper to awake becomes the shared one.
    _inst = this;
}

// ---- vader-perfect sprites ----

void sk2dBaseSprite::MakeVaderPerfect()
{
    // Picks the scale at which the sprite's texels match pixels at its depth. The kit camera
    // drawing the sprite's layer comes first, then the main engine camera; with neither, the scale
    // stays 1 after the error line.
    const float z = get_transform()->get_position().z;
    float s = 1.0f;
    if (sk2dCamera* camera = sk2dCamera::CameraForLayer(get_gameObject()->get_layer()); CamAlive(camera))
    {
        if (Required(collection.operator->())->version <= 1)
            Sk2d::LogError("Need to rebuild sprite collection.");
        // World size of a native pixel times the collection's factors: 0.01 with halfTargetHeight
        // 320 and invOrthoSize 1 gives 3.2.
        s = camera->GetSizeAtDistance(z - camera->get_transform()->get_position().z) * collection->halfTargetHeight *
            collection->invOrthoSize;
    }
    else if (SE::Camera* main = SE::Camera::get_main(); CamAlive(main))
    {
        if (main->get_orthographic())
            s = main->get_orthographicSize() * collection->invOrthoSize;
        else
            s = std::fabs((z - main->get_transform()->get_position().z) *
                          std::tan(main->get_fieldOfView() * 0.017453292f * 0.5f)) *
                collection->invOrthoSize;
    }
    else
    {
        Sk2d::LogError("Main camera not found.");
    }
    // Only the size is replaced; a mirrored sprite keeps its negative axes. A scale of 0 counts as
    // positive.
    auto sign = [](float v) { return v >= 0.0f ? 1.0f : -1.0f; };
    set_scale(SE::Vector3(s * sign(_scale.x), s * sign(_scale.y), s * sign(_scale.z)));
}

// ---- registration ----

SCRIPT_ENUM_MEMBERS(sk2dCameraSettings::ProjectionType)
{
    SCRIPT_ENUM_MEMBER(Orthographic);
    SCRIPT_ENUM_MEMBER(Perspective);
}
SCRIPT_ENUM_MEMBERS(sk2dCameraSettings::OrthographicOrigin)
{
    SCRIPT_ENUM_MEMBER(BottomLeft);
    SCRIPT_ENUM_MEMBER(Center);
}
SCRIPT_ENUM_MEMBERS(sk2dCameraSettings::OrthographicType)
{
    SCRIPT_ENUM_MEMBER(PixelsPerMeter);
    SCRIPT_ENUM_MEMBER(OrthographicSize);
}
SCRIPT_ENUM_MEMBERS(sk2dCameraResolutionOverride::MatchByType)
{
    SCRIPT_ENUM_MEMBER(Resolution);
    SCRIPT_ENUM_MEMBER(AspectRatio);
    SCRIPT_ENUM_MEMBER(Wildcard);
}
SCRIPT_ENUM_MEMBERS(sk2dCameraResolutionOverride::AutoScaleMode)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(FitWidth);
    SCRIPT_ENUM_MEMBER(FitHeight);
    SCRIPT_ENUM_MEMBER(FitVisible);
    SCRIPT_ENUM_MEMBER(StretchToFit);
    SCRIPT_ENUM_MEMBER(ClosestMultipleOfTwo);
    SCRIPT_ENUM_MEMBER(VaderPerfect);
    SCRIPT_ENUM_MEMBER(Fill);
}
SCRIPT_ENUM_MEMBERS(sk2dCameraResolutionOverride::FitMode)
{
    SCRIPT_ENUM_MEMBER(Constant);
    SCRIPT_ENUM_MEMBER(Center);
}

SCRIPT_MEMBERS(sk2dCameraSettings)
{
    builder.Serializable();
    SCRIPT_FIELD(projection);
    SCRIPT_FIELD(orthographicSize);
    SCRIPT_FIELD(orthographicPixelsPerMeter);
    SCRIPT_FIELD(orthographicOrigin);
    SCRIPT_FIELD(orthographicType);
    SCRIPT_FIELD(transparencySortMode);
    SCRIPT_FIELD(fieldOfView);
    SCRIPT_FIELD(rect);
}

SCRIPT_MEMBERS(sk2dCameraResolutionOverride)
{
    builder.Serializable();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(matchBy);
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(aspectRatioNumerator);
    SCRIPT_FIELD(aspectRatioDenominator);
    SCRIPT_FIELD(scale);
    SCRIPT_FIELD(offsetPixels);
    SCRIPT_FIELD(autoScaleMode);
    SCRIPT_FIELD(fitMode);
    SCRIPT_METHOD(get_DefaultOverride);
    SCRIPT_METHOD(Match);
    SCRIPT_METHOD(Upgrade);
}

SCRIPT_MEMBERS(sk2dCamera)
{
    SCRIPT_FIELD(version);
    // Private to scripts yet stored with the scene, which the attribute asks for.
    SCRIPT_FIELD(cameraSettings).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(resolutionOverride);
    SCRIPT_FIELD(inheritSettings).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(nativeResolutionWidth);
    SCRIPT_FIELD(nativeResolutionHeight);
    SCRIPT_FIELD(_darevCamera).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(viewportClippingEnabled);
    SCRIPT_FIELD(viewportRegion);
    SCRIPT_FIELD(zoomFactor).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(forceResolutionInEditor);
    SCRIPT_FIELD(forceResolution);
    // Registered without the attribute, as this and the following private fields are recomputed
    // while running.
    SCRIPT_FIELD(_targetResolution).Private();
    SCRIPT_FIELD(_screenExtents).Private();
    SCRIPT_FIELD(_nativeScreenExtents).Private();
    SCRIPT_FIELD(unitRect).Private();
    SCRIPT_FIELD(_settingsRoot).Private();
    SCRIPT_METHOD(get_CameraSettings);
    SCRIPT_METHOD(get_SettingsRoot);
    SCRIPT_METHOD(get_DarevCamera);
    SCRIPT_METHOD(get_Instance);
    SCRIPT_METHOD(CameraForLayer);
    SCRIPT_METHOD(get_ScreenCamera);
    SCRIPT_METHOD(GetSizeAtDistance);
    SCRIPT_METHOD(UpdateCameraMatrix);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnPreCull);
    SCRIPT_METHOD(OnDestroy);
}

SCRIPT_MEMBERS(sk2dCameraAnchor)
{
    SCRIPT_FIELD(anchor).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_anchorPoint).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(anchorToNativeBounds).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(offset).Private().Attribute<SE::SerializeField>();
    // Bound by hand because the script name, sk2dCamera, differs from the C++ member. Stored data
    // goes by the script name, so the string must stay.
    builder.Field("sk2dCamera", &ScriptSelf::sk2dCameraRef).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_anchorCamera).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_anchorCameraCached).Private();
    SCRIPT_FIELD(_anchorSk2dCamera).Private();
    SCRIPT_FIELD(_myTransform).Private();
    SCRIPT_METHOD(ForceUpdateTransform);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(LateUpdate);
}

SCRIPT_MEMBERS(sk2dVaderPerfectHelper)
{
    SCRIPT_FIELD(collectionTargetHeight);
    SCRIPT_FIELD(collectionOrthoSize);
    SCRIPT_FIELD(targetResolutionHeight);
    // Setup recomputes the camera and both factors, so stored copies would only go stale.
    SCRIPT_FIELD(cam).NotSerialized();
    SCRIPT_FIELD(scaleD).NotSerialized();
    SCRIPT_FIELD(scaleK).NotSerialized();
    SCRIPT_METHOD(Awake);
}
