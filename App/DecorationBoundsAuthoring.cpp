/*
 * Recomputes the boxes stored in the decoration files and writes them back as JSON. Each asset
 * file is read twice: as ordered JSON, which keeps its other keys, and as a loaded Decoration,
 * which computes the box. Only the two box values cross from the object to the JSON before it is
 * written. A file that fails is counted and the run goes on to the next.
 */
#include "App/DecorationBoundsAuthoring.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Core/Runtime.h"
#include "Scripts/Decoration/Decoration.h"

namespace App {

namespace {

namespace fs = std::filesystem;

// Four decimals, as the content generator writes boxes: a recomputed file differs only where a
// box really changed.
nlohmann::ordered_json Vec(const glm::vec3& v) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (int i = 0; i < 3; ++i) {
        // For example 0.123456 becomes 1234.56, rounds to 1235 and is stored as 0.1235.
        double r = std::round(static_cast<double>(v[i]) * 10000.0) / 10000.0;
        // Rounding -0.00001 gives negative zero, which compares equal to 0.0 and is replaced by
        // the plain one.
        out.push_back(r == 0.0 ? 0.0 : r);  // no "-0.0"
    }
    return out;
}

// The file's own text, keys in their order; a discarded value when it is not JSON.
nlohmann::ordered_json ReadOrdered(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The false argument turns parse exceptions off; the caller's is_object test then skips a
    // discarded value.
    return nlohmann::ordered_json::parse(in, nullptr, false);
}

}  // namespace

int AuthorDecorationBounds(const std::string& outputFolder) {
    Engine::Runtime runtime;
    Engine::AssetDatabase& assets = runtime.GetService<Engine::AssetDatabase>();
    assets.SetContentRoot(Engine::AssetDatabase::DefaultContentRoot());
    int written = 0, failed = 0;
    for (const std::string& file : assets.AllAssetFiles()) {
        const fs::path source = assets.ResourcesFolder() / file;
        if (source.extension() != ".json") continue;
        nlohmann::ordered_json json = ReadOrdered(source);
        if (!json.is_object() || json.value("Class", "") != "Decoration") continue;
        // Assets are loaded by their path without the extension and with forward slashes, while
        // the file name with its extension is kept for the target.
        const std::string path = fs::path(file).replace_extension().generic_string();
        std::shared_ptr<Decoration> decoration = assets.Load<Decoration>(path);
        if (decoration == nullptr || !decoration->DecorationAssetChanged()) {
            std::fprintf(stderr, "lidoro: --author-decoration-bounds: %s: its DecorationAsset loads no decoration template\n", path.c_str());
            ++failed;
            continue;
        }
        // Assigning to a key that exists keeps its place in the file; a missing key is added at
        // the end.
        json["LocalBoundsCenter"] = Vec(decoration->LocalBounds.center);
        json["LocalBoundsExtents"] = Vec(decoration->LocalBounds.extents);
        const fs::path target = outputFolder.empty() ? source : fs::path(outputFolder) / file;
        std::error_code error;
        // The error code is not looked at here, because a folder that could not be made shows up
        // as a failed write below.
        fs::create_directories(target.parent_path(), error);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << json.dump(2) << "\n";
        // Closing flushes the buffer, so the test that follows also sees errors that appear only
        // when the last bytes reach the disk.
        out.close();
        if (!out) {
            std::fprintf(stderr, "lidoro: --author-decoration-bounds: could not write %s\n", target.string().c_str());
            ++failed;
            continue;
        }
        const glm::vec3 c = decoration->LocalBounds.center, e = decoration->LocalBounds.extents;
        std::printf("%s: centre (%.4f, %.4f, %.4f), half size (%.4f, %.4f, %.4f)\n", path.c_str(), c.x, c.y, c.z, e.x, e.y, e.z);
        ++written;
    }
    if (written == 0 && failed == 0) {
        std::fprintf(stderr, "lidoro: --author-decoration-bounds: no Decoration under %s\n", assets.ResourcesFolder().string().c_str());
        return 1;
    }
    std::printf("Wrote %d decoration%s%s%s\n", written, written == 1 ? "" : "s",
                outputFolder.empty() ? "" : " into ", outputFolder.c_str());
    return failed == 0 ? 0 : 1;
}

}  // namespace App
