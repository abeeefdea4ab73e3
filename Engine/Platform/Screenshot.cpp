#include "Engine/Platform/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <vector>

namespace Engine::Platform {

bool WriteFramebufferPng(const std::string& path, glm::ivec2 size, std::string& error) {
    if (size.x <= 0 || size.y <= 0) {
        error = "the framebuffer is empty";
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        error = "reading the framebuffer failed";
        return false;
    }
    // GL rows run bottom to top; PNG rows top to bottom.
    const int stride = size.x * 4;
    stbi_flip_vertically_on_write(1);
    if (stbi_write_png(path.c_str(), size.x, size.y, 4, pixels.data(), stride) == 0) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace Engine::Platform
