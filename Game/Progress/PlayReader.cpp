#include "Game/Progress/PlayReader.h"

namespace Corvane::Speck
{
namespace
{
PlayReader* g_PlayReader = nullptr;
}

PlayReader* SetPlayReader(PlayReader* reader)
{
    PlayReader* previous = g_PlayReader;
    g_PlayReader = reader;
    return previous;
}

PlayReader* GetPlayReader()
{
    return g_PlayReader;
}
}
