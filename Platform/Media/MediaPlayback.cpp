/*
 * Both factories ignore the URL and answer null, allocating nothing.
 */
#include "Platform/Media/MediaPlayback.h"

MoviePlayerViewController* CreateMoviePlayerViewController(const std::string&)
{
    return nullptr;
}

MediaAsset* CreateURLAsset(const std::string&)
{
    return nullptr;
}
