/*
 * Holds one global PlayReader pointer; setting it returns the previous one for restoring.
 */
#include "Game/Progress/PlayReader.h"

#include <utility>

namespace Corvane::Speck
{
namespace
{
PlayReader* g_PlayReader = nullptr;
}

PlayReader* SetPlayReader(PlayReader* reader)
{
    return std::exchange(g_PlayReader, reader);
}

PlayReader* GetPlayReader()
{
    return g_PlayReader;
}
}
