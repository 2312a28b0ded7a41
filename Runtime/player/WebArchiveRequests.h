// Connects the web-archive downloads to the web request (its archive stream functions) and to the
// player loop's download step, and the download cache's streams to the downloads asked to cache;
// the clean-up aborts the downloads and frees their spare memory.
#pragma once

class AssetBundle;
class WWW;

void InstallWebArchiveDownloads();
void ShutdownWebArchiveDownloads();

// The bundle of a finished request's archive (null while it runs, or when it holds none): waits
// for the archive's decode to end, then opens the bundle named after the request's URL, checked.
AssetBundle* GetAssetBundleFromRequest(WWW* request);
