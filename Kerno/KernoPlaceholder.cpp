// The base library's areas live in subfolders; this file keeps the library non-empty.
namespace Ombrix::Kerno {
int KernoLayerMarker() { return 0; }
}
