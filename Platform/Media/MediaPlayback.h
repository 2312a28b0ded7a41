// The platform's media playback: the full-screen movie player's view controller and media
// assets opened from a URL. Linux has neither here: a movie view controller cannot be made and
// no asset opens, so the host's movie and video players end at once. Includes nothing of the
// engine.
#pragma once

#include <string>

struct MoviePlayerViewController;
struct MediaAsset;

// Null: no movie player.
MoviePlayerViewController* CreateMoviePlayerViewController(const std::string& url);
// Null: no asset of any URL opens.
MediaAsset* CreateURLAsset(const std::string& url);
