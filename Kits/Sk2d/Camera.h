// The kit's vader-perfect camera: sk2dCamera computes the projection of the engine camera beside it
// so that one unit maps to a chosen number of pixels at a native resolution, adapted to the screen
// by resolution overrides; cameras may inherit another's settings and clip to a region of it. Its
// pre-cull step flushes the text meshes' commit queue. sk2dCameraAnchor pins an object to a point of
// a camera's view; sk2dVaderPerfectHelper is the older scale-factor helper. Over the script side's
// cameras, transforms, screen and application.
#pragma once

#include "Kits/Sk2d/Sprite.h"
#include "ScriptEngine/Values/Matrix4x4.h"
#include "ScriptEngine/Values/Rect.h"

// Projection settings that inheriting cameras take from their root. The viewport rect is the
// exception: it is read from the camera's own block, so cameras can share settings and still cover
// different parts of the screen.
class sk2dCameraSettings : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dCameraSettings, ScriptObject, kSk2dAssemblyName, "", "sk2dCameraSettings")
public:
    enum class ProjectionType : int32_t { Orthographic = 0, Perspective = 1 };
    enum class OrthographicOrigin : int32_t { BottomLeft = 0, Center = 1 };
    enum class OrthographicType : int32_t { PixelsPerMeter = 0, OrthographicSize = 1 };

    sk2dCameraSettings();

    ProjectionType projection;
    // Half the height of the native area in world units, used only with the type OrthographicSize.
    float orthographicSize;
    // Native pixels per world unit, used only with the type PixelsPerMeter. It is a divisor and
    // must not be 0.
    float orthographicPixelsPerMeter;
    // The point of the native area that lies at 0,0.
    OrthographicOrigin orthographicOrigin;
    OrthographicType orthographicType;
    // Handed to the engine camera in Awake, and only when the root is in perspective.
    RevazErevav::TransparencySortMode transparencySortMode;
    // In degrees, before the zoom is applied.
    float fieldOfView;
    // Viewport in fractions of the screen; 0,0,1,1 covers all of it.
    RevazErevav::Rect rect;
};
SCRIPT_ENUM(sk2dCameraSettings::ProjectionType, kSk2dAssemblyName, "", "sk2dCameraSettings/ProjectionType");
SCRIPT_ENUM(sk2dCameraSettings::OrthographicOrigin, kSk2dAssemblyName, "", "sk2dCameraSettings/OrthographicOrigin");
SCRIPT_ENUM(sk2dCameraSettings::OrthographicType, kSk2dAssemblyName, "", "sk2dCameraSettings/OrthographicType");

// One rule of a camera's list: the condition for a screen size, and the scale and position to use
// when it holds. Order in the list is priority.
class sk2dCameraResolutionOverride : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dCameraResolutionOverride, ScriptObject, kSk2dAssemblyName, "",
                                   "sk2dCameraResolutionOverride")
public:
    enum class MatchByType : int32_t { Resolution = 0, AspectRatio = 1, Wildcard = 2 };
    enum class AutoScaleMode : int32_t
    {
        // Uses the fixed scale field.
        None = 0,
        FitWidth = 1,
        FitHeight = 2,
        // Whole native area visible, with borders where the aspect differs.
        FitVisible = 3,
        // Separate factors for each axis, so the picture may be distorted.
        StretchToFit = 4,
        ClosestMultipleOfTwo = 5,
        VaderPerfect = 6,
        // No borders; the native area may be cut off.
        Fill = 7,
    };
    // Constant applies offsetPixels, whereas Center ignores it and centres the native area.
    enum class FitMode : int32_t { Constant = 0, Center = 1 };

    sk2dCameraResolutionOverride();

    ScriptString* name;
    MatchByType matchBy;
    // Compared only when matching by Resolution.
    int32_t width;
    int32_t height;
    // A divisor in the ratio test, so it must not be 0.
    float aspectRatioNumerator;
    float aspectRatioDenominator;
    float scale;
    // In screen pixels; positive values move the picture right and up.
    RevazErevav::Vector2 offsetPixels;
    AutoScaleMode autoScaleMode;
    FitMode fitMode;

    static sk2dCameraResolutionOverride* get_DefaultOverride();
    bool Match(int32_t vaderWidth, int32_t vaderHeight);
    void Upgrade(int32_t version);
};
SCRIPT_ENUM(sk2dCameraResolutionOverride::MatchByType, kSk2dAssemblyName, "", "sk2dCameraResolutionOverride/MatchByType");
SCRIPT_ENUM(sk2dCameraResolutionOverride::AutoScaleMode, kSk2dAssemblyName, "", "sk2dCameraResolutionOverride/AutoScaleMode");
SCRIPT_ENUM(sk2dCameraResolutionOverride::FitMode, kSk2dAssemblyName, "", "sk2dCameraResolutionOverride/FitMode");

// Controls the engine camera on the same object. Settings and overrides come from the settings
// root, while viewport, clipping and zoom belong to the camera itself.
class sk2dCamera : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dCamera, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "", "sk2dCamera")
public:
    static constexpr int32_t CURRENT_VERSION = 1;

    sk2dCamera();

    // Layout version of the stored data; anything other than CURRENT_VERSION makes the next update
    // run Upgrade.
    int32_t version;
    sk2dCameraSettings* cameraSettings;
    ScriptArrayOf<sk2dCameraResolutionOverride*>* resolutionOverride;
    // Next camera in the settings chain. Change it through set_InheritConfig, because a direct
    // write leaves the cached root in place.
    RevazErevav::ObjectRef<sk2dCamera> inheritSettings;
    int32_t nativeResolutionWidth;
    int32_t nativeResolutionHeight;
    // Filled by get_DarevCamera on first use.
    RevazErevav::ObjectRef<RevazErevav::Camera> _darevCamera;
    // Takes effect in the projection only together with inheritSettings. A clipped camera also
    // never becomes inst.
    bool viewportClippingEnabled;
    // x and y of the lower left corner, then width in z and height in w, in native pixels.
    RevazErevav::Vector4 viewportRegion;
    // Larger values magnify: 2 halves the visible world size.
    float zoomFactor;
    bool forceResolutionInEditor;
    RevazErevav::Vector2 forceResolution;

    // Run-time state, not stored.
    RevazErevav::Vector2 _targetResolution;
    // Visible area relative to the camera, in world units when orthographic. Keeps its last value
    // while the camera covers no pixels.
    RevazErevav::Rect _screenExtents;
    // The native area in the same units, without the extra space a different aspect reveals.
    RevazErevav::Rect _nativeScreenExtents;
    // The full viewport, kept for comparison in get_ScreenCamera.
    RevazErevav::Rect unitRect;
    RevazErevav::ObjectRef<sk2dCamera> _settingsRoot;

    // The unclipped camera that was enabled or updated last.
    static inline sk2dCamera* inst = nullptr;
    // Null until the first request; holds raw pointers, which OnDestroy takes out.
    static inline System::Collections::Generic::List<sk2dCamera*>* allCameras = nullptr;

    sk2dCameraSettings* get_CameraSettings() { return cameraSettings; }
    sk2dCamera* get_SettingsRoot();
    sk2dCamera* get_InheritConfig() { return inheritSettings.Get(); }
    void set_InheritConfig(sk2dCamera* value);
    RevazErevav::Camera* get_DarevCamera();
    static sk2dCamera* get_Instance() { return inst; }
    static sk2dCamera* CameraForLayer(int32_t layer);
    RevazErevav::Camera* get_ScreenCamera();
    sk2dCameraResolutionOverride* get_CurrentResolutionOverride();
    RevazErevav::Rect get_ScreenExtents() { return _screenExtents; }
    RevazErevav::Rect get_NativeScreenExtents() { return _nativeScreenExtents; }
    RevazErevav::Vector2 get_TargetResolution() { return _targetResolution; }
    RevazErevav::Vector2 get_NativeResolution();
    RevazErevav::Vector2 get_ScreenOffset();
    RevazErevav::Vector2 get_ScreenResolution();
    RevazErevav::Vector2 get_ScaledResolution();
    float get_ZoomFactor() { return zoomFactor; }
    void set_ZoomFactor(float value);
    float get_zoomScale();
    void set_zoomScale(float value);
    float GetSizeAtDistance(float distance);
    void UpdateCameraMatrix();

    // The scale and offset an override asks for at a target of w x h pixels.
    RevazErevav::Vector2 GetScaleForOverride(sk2dCamera* settingsRoot, sk2dCameraResolutionOverride* currentOverride,
                                             float targetWidth, float targetHeight);
    RevazErevav::Vector2 GetOffsetForOverride(sk2dCamera* settingsRoot, sk2dCameraResolutionOverride* currentOverride,
                                              RevazErevav::Vector2 scale, float targetWidth, float targetHeight);
    // The projection for an override; also stores the visible and native extents. The platform id
    // decides the half-texel offset (2, 5 and 7).
    RevazErevav::Matrix4x4 GetProjectionMatrixForOverride(sk2dCamera* settingsRoot,
                                                          sk2dCameraResolutionOverride* currentOverride,
                                                          float targetWidth, float targetHeight, bool halfTexelOffset,
                                                          int32_t platform);
    // The orthographic matrix, turned for landscape screens on platform 21.
    RevazErevav::Matrix4x4 OrientedProjection(RevazErevav::Matrix4x4 matrix, int32_t platform, int32_t orientation);
    static RevazErevav::Matrix4x4 OrthoOffCenter(RevazErevav::Vector2 scale, float left, float right, float bottom,
                                                 float top, float nearPlane, float farPlane);

    void Awake();
    void OnEnable();
    void OnPreCull();
    void OnDestroy();

private:
    void Upgrade();
};

// Keeps its object at a corner, an edge middle or the centre of a camera's view, plus an offset,
// by recomputing the position in Start and at every LateUpdate.
class sk2dCameraAnchor : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dCameraAnchor, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "",
                                   "sk2dCameraAnchor")
public:
    sk2dCameraAnchor();

    // Older anchor code waiting for conversion, or -1 when there is none.
    int32_t anchor;
    sk2dBaseSprite::Anchor _anchorPoint;
    // Anchors to the native area instead of the visible one, so extra space on other aspects is
    // ignored.
    bool anchorToNativeBounds;
    // Native pixels with an orthographic kit camera, screen pixels otherwise.
    RevazErevav::Vector2 offset;
    // Older way to name the camera; emptied once get_AnchorCamera has converted it.
    RevazErevav::ObjectRef<sk2dCamera> sk2dCameraRef;
    RevazErevav::ObjectRef<RevazErevav::Camera> _anchorCamera;
    // The camera for which _anchorSk2dCamera was looked up; the two belong together.
    RevazErevav::ObjectRef<RevazErevav::Camera> _anchorCameraCached;
    RevazErevav::ObjectRef<sk2dCamera> _anchorSk2dCamera;
    RevazErevav::ObjectRef<RevazErevav::Transform> _myTransform;

    sk2dBaseSprite::Anchor get_AnchorPoint();
    void set_AnchorPoint(sk2dBaseSprite::Anchor value) { _anchorPoint = value; }
    RevazErevav::Vector2 get_AnchorOffsetPixels() { return offset; }
    void set_AnchorOffsetPixels(RevazErevav::Vector2 value) { offset = value; }
    bool get_AnchorToNativeBounds() { return anchorToNativeBounds; }
    void set_AnchorToNativeBounds(bool value) { anchorToNativeBounds = value; }
    RevazErevav::Camera* get_AnchorCamera();
    void set_AnchorCamera(RevazErevav::Camera* value);
    void ForceUpdateTransform() { UpdateTransform(); }
    void Start() { UpdateTransform(); }
    // Reads the extents left by the camera's last UpdateCameraMatrix.
    void LateUpdate() { UpdateTransform(); }

private:
    void UpdateTransform();
};

// Holds precomputed factors for scaling by depth. They are a snapshot: after the camera moves in
// depth or changes its size or angle, Setup has to run again.
class sk2dVaderPerfectHelper : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dVaderPerfectHelper, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "",
                                   "sk2dVaderPerfectHelper")
public:
    sk2dVaderPerfectHelper();

    // Divided by targetResolutionHeight to give the ratio between the height the collection was
    // made for and the actual target.
    int32_t collectionTargetHeight;
    float collectionOrthoSize;
    float targetResolutionHeight;
    RevazErevav::ObjectRef<RevazErevav::Camera> cam;
    // Scale gained per unit of z; 0 for an orthographic camera.
    float scaleD;
    // Constant part of the scale, at z = 0.
    float scaleK;
    static inline sk2dVaderPerfectHelper* _inst = nullptr;

    static sk2dVaderPerfectHelper* get_inst();
    bool get_CameraIsOrtho();
    static float CalculateScaleForPerspectiveCamera(float fov, float zdist);
    // Virtual, and called from both Awake and get_inst, so an override has to tolerate being run
    // more than once.
    virtual void Setup();
    void Awake();
};
