// Window, presenter and audio device backends live in this folder.
namespace Engine::Platform {
int PlatformLayerMarker() { return 0; }
}
