// Full-screen blits: a texture drawn through a material's passes over the whole target with
// a screen-aligned quad (Blit), and the plain copy through the built-in "Hidden/BlitCopy"
// (BlitCopy). Uses the device's immediate mode, render textures and materials.
#pragma once

namespace Darev
{
class Material;
}
class RenderTexture;
class Texture;

// The quad at depth 0.1 over (0, 0)-(1, 1) with white colour; flip samples v from the top.
void DrawFullScreenQuad(bool flip, float scaleX, float scaleY);
// Pass -1 draws every pass; a pass out of range is reported and draws nothing. A null
// destination is the back buffer.
void Blit(Texture* source, RenderTexture* destination, Darev::Material* material, int pass, bool setTarget);
// Blit with the built-in copy material, all passes; nothing while that shader is missing.
void BlitCopy(Texture* source, RenderTexture* destination);
// Destroys the copy material made on the first BlitCopy (engine shut-down, shader reloads).
void ReleaseBlitCopyMaterial();
