// The web-archive downloads as the player sees them: the bundle of a finished request's archive,
// and the clean-up that aborts the downloads and frees their spare memory.
#pragma once

class AssetBundle;
class WWW;

void ShutdownWebArchiveDownloads();

// The bundle of a finished request's archive (null while it runs, or when it holds none): waits
// for the archive's decode to end, then opens the bundle named after the request's URL, checked.
AssetBundle* GetAssetBundleFromRequest(WWW* request);
