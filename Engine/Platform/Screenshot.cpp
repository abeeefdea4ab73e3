/*
 * Copies the back buffer into memory and writes it out as a PNG. The reader reports failure as an
 * empty vector, which the writer turns into an error text. Both need a current GL context and must
 * run after drawing but before the buffer swap, since a swap leaves the back buffer's contents
 * undefined.
 */
#include "Engine/Platform/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <vector>

namespace Engine::Platform {

std::vector<unsigned char> ReadFramebuffer(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return {};
    const std::size_t stride = static_cast<std::size_t>(size.x) * 4;
    std::vector<unsigned char> pixels(stride * static_cast<std::size_t>(size.y));
    // Rows must be packed without padding to fit the vector. With an alignment of 8 left set
    // elsewhere, a row of 3 pixels would take 16 bytes instead of 12 and the read would run past
    // the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) return {};
    // GL rows run bottom to top; images top to bottom.
    for (int y = 0; y < size.y / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(stride * y), pixels.begin() + static_cast<std::ptrdiff_t>(stride * (y + 1)),
                         pixels.begin() + static_cast<std::ptrdiff_t>(stride * (size.y - 1 - y)));
    return pixels;
}

bool WriteFramebufferPng(const std::string& path, glm::ivec2 size, std::string& error) {
    if (size.x <= 0 || size.y <= 0) {
        error = "the framebuffer is empty";
        return false;
    }
    const std::vector<unsigned char> pixels = ReadFramebuffer(size);
    if (pixels.empty()) {
        error = "reading the framebuffer failed";
        return false;
    }
    // The last argument is the byte distance between rows and must match the tight packing of
    // ReadFramebuffer. The function returns 0 on failure.
    if (stbi_write_png(path.c_str(), size.x, size.y, 4, pixels.data(), size.x * 4) == 0) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace Engine::Platform
