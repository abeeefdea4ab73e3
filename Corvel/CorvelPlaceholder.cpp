// The game framework's areas live in subfolders; this file keeps the library non-empty.
namespace Ombrix::Corvel {
int CorvelLayerMarker() { return 0; }
}
