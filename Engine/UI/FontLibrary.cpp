#include "Engine/UI/FontLibrary.h"

#include "Engine/Core/Log.h"
#include "Engine/UI/Font.h"

namespace Engine {

FontLibrary::FontLibrary(Runtime&) {}
FontLibrary::~FontLibrary() = default;

Font* FontLibrary::Get(const std::string& path) {
    auto it = fonts_.find(path);
    if (it != fonts_.end()) return it->second.get();
    std::string error;
    std::unique_ptr<Font> font = Font::Load(path, error);
    if (!font) Log::Error(error);
    // A failed path is remembered too, so it is reported once.
    return (fonts_[path] = std::move(font)).get();
}

}  // namespace Engine
