#pragma once
#include <map>
#include <memory>
#include <string>

namespace Engine {

class Font;
class Runtime;

// Loaded fonts by path (`Runtime::GetService<FontLibrary>()`); it owns them.
class FontLibrary {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit FontLibrary(Runtime& runtime);
    ~FontLibrary();

    // The font at the path, loaded once; null with an error log line when it cannot be loaded.
    Font* Get(const std::string& path);
    // The default UI font (the system's DejaVu Sans unless overridden).
    Font* GetDefault() { return Get(defaultPath_); }
    void SetDefaultPath(std::string path) { defaultPath_ = std::move(path); }
    const std::string& GetDefaultPath() const { return defaultPath_; }

private:
    std::map<std::string, std::unique_ptr<Font>> fonts_;
    std::string defaultPath_ = kDefaultFontPath;
};

}  // namespace Engine
