// The bundle of a finished web-archive download: its stream's contained files opened from the
// memory the download keeps. The bundle holds one reference on the download (through
// AssetBundle::m_Source) until it is unloaded, and the download remembers the bundle, so asking
// again gives the same one while it lives.
#pragma once

#include <string>

#include "Runtime/serialize/AssetBundle.h"

class WebArchiveDownload;

// Null (nothing logged) while the download has no finished stream or has failed (the request
// carries that error); otherwise as CreateAssetBundleFromStream, a disk-cache download refused.
AssetBundle* CreateAssetBundleFromDownload(WebArchiveDownload* download, const std::string& bundleName,
                                           bool runChecks);
