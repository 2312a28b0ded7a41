// Screen-space shadows of a directional light: one full-screen pass looks every visible point
// up in the cascaded shadow map into a screen-size texture, which soft shadows then blur with
// an eight-tap Poisson disc scaled to the screen. Uses the built-in collection and blur
// shaders, the temporary render texture pool and the device matrices.
#pragma once

class Light;
class RenderLoop;
class RenderTexture;

// The blur's screen factor: (width / 640) x (height / 480), within 1 and 2.
float ShadowBlurScreenFactor(float viewportWidth, float viewportHeight);
// The softness the blur spreads by: the rotated blur's is 0.8 of the light's.
float ShadowBlurSoftness(float softness, bool rotatedBlur);

// Gives the shadow map back to the pool; the caller owns the returned texture.
RenderTexture* CollectScreenSpaceShadows(RenderLoop& loop, const Light& light, int shadowType, RenderTexture* shadowMap);
// Gives input back to the pool; without a blur shader the input itself comes back.
RenderTexture* BlurScreenSpaceShadows(RenderTexture* input, float farPlane, float softness, float softnessFade);
