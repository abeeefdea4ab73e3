// The game's areas live in subfolders; this file keeps the library non-empty.
int LidoroScriptsLayerMarker() { return 0; }
