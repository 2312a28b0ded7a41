// Connects the web-archive downloads to the web request (its archive stream functions) and to the
// player loop's download step; the clean-up aborts the downloads and frees their spare memory.
#pragma once

void InstallWebArchiveDownloads();
void ShutdownWebArchiveDownloads();
