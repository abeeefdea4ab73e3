#pragma once
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace ContentTests {

// A content folder of its own per test, removed afterwards.
class TempContent {
public:
    TempContent() {
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("lidoro-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Resources");
        std::filesystem::create_directories(root_ / "Scenes");
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    // Writes a file relative to the content folder ("Resources/Settings/X.json").
    void Write(const std::string& relative, const std::string& text) const {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Writes an RGBA8 image, rows top to bottom; false when it cannot be written.
    bool WritePng(const std::string& relative, int width, int height, const unsigned char* rgba) const {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        return stbi_write_png(path.string().c_str(), width, height, 4, rgba, width * 4) != 0;
    }

private:
    std::filesystem::path root_;
};

}  // namespace ContentTests
