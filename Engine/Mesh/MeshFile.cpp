#include "Engine/Mesh/MeshFile.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

namespace Engine {
namespace {

bool ParseFloat(const std::string& s, float& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && std::isfinite(out);
}

bool ParseIndex(const std::string& s, long count, long& out) {
    if (s.empty()) return false;
    long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v == 0) return false;
    out = v > 0 ? v - 1 : count + v;
    return out >= 0 && out < count;
}

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

std::unique_ptr<Mesh> MeshFile::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the mesh file";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto mesh = Parse(text.str(), path, error);
    if (mesh) mesh->SetName(BaseName(path));
    return mesh;
}

std::unique_ptr<Mesh> MeshFile::Parse(const std::string& text, const std::string& sourceName, std::string& error) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> coords;
    std::vector<glm::vec3> outPos, outNormals;
    std::vector<glm::vec2> outUV;
    std::vector<std::uint32_t> indices;
    std::vector<Mesh::SubMesh> subMeshes;
    std::map<std::tuple<long, long, long>, std::uint32_t> corners;
    bool anyNormal = false, anyCoord = false, anyMissingNormal = false;

    auto fail = [&](int line, const std::string& message) {
        error = sourceName + ":" + std::to_string(line) + ": " + message;
        return nullptr;
    };

    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string key;
        if (!(words >> key)) continue;
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);

        if (key == "v" || key == "vn" || key == "vt") {
            const std::size_t need = key == "vt" ? 2 : 3;
            if (args.size() < need) return fail(lineNo, "\"" + key + "\" needs " + std::to_string(need) + " numbers");
            float f[3] = {0, 0, 0};
            for (std::size_t i = 0; i < need; ++i) {
                if (!ParseFloat(args[i], f[i])) return fail(lineNo, "\"" + args[i] + "\" is not a number");
            }
            if (key == "v") positions.emplace_back(f[0], f[1], f[2]);
            else if (key == "vn") normals.emplace_back(f[0], f[1], f[2]);
            else coords.emplace_back(f[0], f[1]);
        } else if (key == "f") {
            if (args.size() < 3) return fail(lineNo, "a face needs at least 3 corners");
            std::vector<std::uint32_t> face;
            for (const std::string& corner : args) {
                std::string part[3];
                int slot = 0;
                for (char ch : corner) {
                    if (ch == '/') {
                        if (++slot > 2) return fail(lineNo, "bad face corner \"" + corner + "\"");
                    } else {
                        part[slot] += ch;
                    }
                }
                long p = -1, t = -1, n = -1;
                if (!ParseIndex(part[0], static_cast<long>(positions.size()), p))
                    return fail(lineNo, "position index \"" + part[0] + "\" out of range");
                if (!part[1].empty() && !ParseIndex(part[1], static_cast<long>(coords.size()), t))
                    return fail(lineNo, "texture-coordinate index \"" + part[1] + "\" out of range");
                if (!part[2].empty() && !ParseIndex(part[2], static_cast<long>(normals.size()), n))
                    return fail(lineNo, "normal index \"" + part[2] + "\" out of range");
                anyCoord |= t >= 0;
                anyNormal |= n >= 0;
                anyMissingNormal |= n < 0;
                auto [it, inserted] = corners.try_emplace({p, t, n}, static_cast<std::uint32_t>(outPos.size()));
                if (inserted) {
                    outPos.push_back(positions[static_cast<std::size_t>(p)]);
                    outUV.push_back(t >= 0 ? coords[static_cast<std::size_t>(t)] : glm::vec2(0.0f));
                    outNormals.push_back(n >= 0 ? normals[static_cast<std::size_t>(n)] : glm::vec3(0.0f));
                }
                face.push_back(it->second);
            }
            if (subMeshes.empty()) subMeshes.push_back({0, 0});
            for (std::size_t i = 1; i + 1 < face.size(); ++i) indices.insert(indices.end(), {face[0], face[i], face[i + 1]});
        } else if (key == "usemtl") {
            const auto start = static_cast<std::uint32_t>(indices.size());
            if (subMeshes.empty() || subMeshes.back().indexCount != 0 || start != subMeshes.back().indexStart) {
                subMeshes.push_back({start, 0});
            }
        } else if (key == "o" || key == "g" || key == "s" || key == "mtllib") {
            continue;
        } else {
            return fail(lineNo, "unknown statement \"" + key + "\"");
        }
        if (!subMeshes.empty()) subMeshes.back().indexCount = static_cast<std::uint32_t>(indices.size()) - subMeshes.back().indexStart;
    }
    if (indices.empty()) return fail(lineNo, "the file has no faces");
    std::erase_if(subMeshes, [](const Mesh::SubMesh& s) { return s.indexCount == 0; });

    auto mesh = std::make_unique<Mesh>(BaseName(sourceName));
    mesh->SetData(std::move(outPos), std::move(indices), anyCoord ? std::move(outUV) : std::vector<glm::vec2>{},
                  anyNormal && !anyMissingNormal ? std::move(outNormals) : std::vector<glm::vec3>{});
    if (!anyNormal || anyMissingNormal) mesh->RecalculateNormals();
    mesh->SetSubMeshes(std::move(subMeshes));
    error.clear();
    return mesh;
}

}  // namespace Engine
