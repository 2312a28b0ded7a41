// The built-in textures (attenuation, black, ...) made on the current device for a test when
// none exist, and freed again afterwards.
#pragma once

#include "Runtime/textures/BuiltinTextures.h"

class ScopedBuiltinTextures
{
public:
    ScopedBuiltinTextures() : m_Made(GetBlackTexture() == nullptr)
    {
        if (m_Made)
            InitializeBuiltinTextures();
    }
    ~ScopedBuiltinTextures()
    {
        if (m_Made)
            CleanupBuiltinTextures();
    }
    ScopedBuiltinTextures(const ScopedBuiltinTextures&) = delete;
    ScopedBuiltinTextures& operator=(const ScopedBuiltinTextures&) = delete;

private:
    bool m_Made;
};
