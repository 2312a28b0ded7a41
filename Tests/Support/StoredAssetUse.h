// A woken asset of the typed sweep of stored objects used once as a frame of the engine uses it,
// on the current device and cheaply: a mesh drawn by a mesh renderer and its bounds read; a
// texture (2D, cube, volume, render texture) bound through a material onto a quad, a readable
// one's pixels read at its corners and its last mip; a sprite drawn by a sprite renderer and its
// bounds read; a material's passes and a shader's (through a material of its own) set over a
// quad; an animation clip sampled by an animation on a small hierarchy at a few times; an audio
// clip played by an audio source for a few mixer blocks; a font laying out and drawing a short
// text. The draws go into a small render texture of the use's own. Other classes are left as
// woken. What the use makes (game objects, a quad, a material and its shader, the render texture,
// the built-in textures where none were made, text layouts) goes before it returns; the asset
// stays.
#pragma once

#include <cstddef>
#include <memory>

#include "Runtime/core/objects/ClassRegistry.h"

class Object;

namespace StoredSweep
{
// What an asset of the class needs from before it is read until it is destroyed for the use to
// run as a frame runs it: for an audio clip, an audio manager over a capture in memory in the
// audio manager's slot (put back when the scope goes), so that the clip is loaded and played by
// the same sound system without a sound device.
class StoredAssetUseScope
{
public:
    explicit StoredAssetUseScope(ClassID classID);
    ~StoredAssetUseScope();
    StoredAssetUseScope(const StoredAssetUseScope&) = delete;
    StoredAssetUseScope& operator=(const StoredAssetUseScope&) = delete;

private:
    struct CapturedAudio;
    std::unique_ptr<CapturedAudio> m_Audio;
};

void UseStoredAsset(Object& asset);
// How many assets UseStoredAsset used in this process (not left as woken).
size_t StoredAssetsUsed();
}
