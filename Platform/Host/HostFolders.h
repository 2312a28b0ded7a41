// The host's folders: documents and library under $XDG_DATA_HOME/brambleton (default
// ~/.local/share/brambleton), caches under $XDG_CACHE_HOME/brambleton (default ~/.cache/brambleton).
// Created on first use.
#pragma once

#include <string>

std::string GetHostDocumentsFolder();
std::string GetHostLibraryFolder();
std::string GetHostCachesFolder();
