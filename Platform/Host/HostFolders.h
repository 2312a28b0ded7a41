// The host's folders: documents and library under $XDG_DATA_HOME/brambleton (default
// ~/.local/share/brambleton), caches under $XDG_CACHE_HOME/brambleton (default ~/.cache/brambleton).
// Created on first use. Without HOME the home folder comes from the password database; without
// either every folder is empty: preferences stay in memory and nothing is cached.
#pragma once

#include <string>

// $HOME when it is an absolute path, else the user's entry in the password database; empty
// without either.
std::string GetHostHomeFolder();
// $XDG_DATA_HOME/brambleton itself: the preferences file lives there, beside Documents.
std::string GetHostDataFolder();
std::string GetHostDocumentsFolder();
std::string GetHostLibraryFolder();
std::string GetHostCachesFolder();
// The user's pictures: $XDG_PICTURES_DIR when it is an absolute path, else the XDG_PICTURES_DIR
// entry of user-dirs.dirs in the configuration folder ($XDG_CONFIG_HOME, default ~/.config; an
// absolute path or one under "$HOME/"), else ~/Pictures. Created on first use; empty without a
// home folder for the last two.
std::string GetHostPicturesFolder();
