/*
 * Feeds each file's relative path and bytes into one running hash, so renaming a file changes the
 * result as much as editing it.
 */
#include "Engine/Content/ContentHash.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Core/HashBuilder.h"

namespace Engine {

std::uint64_t ContentHash::OfFolder(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
    }
    std::sort(files.begin(), files.end());
    HashBuilder hash;
    std::vector<char> buffer(1 << 16);
    for (const std::string& name : files) {
        hash.AddString(name);
        std::ifstream in(folder / name, std::ios::binary);
        // The last read comes up short and ends the loop, but its bytes are still hashed: 70000
        // bytes arrive as 65536 and then 4464.
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            hash.AddBytes(buffer.data(), static_cast<std::size_t>(in.gcount()));
        }
        // The end of each file, so bytes cannot move from one file to the next unseen.
        hash.AddString("");
    }
    return hash.Value();
}

}  // namespace Engine
