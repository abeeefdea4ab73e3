/*
 * Turns mesh text into a Mesh in a single pass over the lines. Position, normal and coordinate
 * lines fill pools; each face corner then picks from the pools and becomes an output vertex, new
 * or reused, and the face is appended to the index list. Since corners are resolved as they are
 * read, a face can refer only to entries above it. The first bad line ends the parse with an error
 * and no mesh.
 */
#include "Engine/Mesh/MeshFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unordered_map>

namespace Engine {
namespace {

// The whole word must be a finite number: "1.5x", "nan" and "inf" fail, and so does "+1", because
// from_chars takes no plus sign.
bool ParseFloat(std::string_view s, float& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && std::isfinite(out);
}

// Converts a file index to a 0-based one, where count is the number of entries read so far. With
// count 5, "1" gives 0 and "-1" gives 4, while "0", "6" and "-6" fail. out may be overwritten even
// on failure.
bool ParseIndex(std::string_view s, long count, long& out) {
    if (s.empty()) return false;
    long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v == 0) return false;
    out = v > 0 ? v - 1 : count + v;
    return out >= 0 && out < count;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The next word of `rest`, which loses it; false at the end of the line.
bool NextWord(std::string_view& rest, std::string_view& word) {
    std::size_t i = 0;
    while (i < rest.size() && IsSpace(rest[i])) ++i;
    if (i == rest.size()) return false;
    std::size_t j = i;
    while (j < rest.size() && !IsSpace(rest[j])) ++j;
    word = rest.substr(i, j - i);
    rest.remove_prefix(j);
    return true;
}

// "props/rock.v2.obj" gives "rock.v2". A name whose only dot comes first, such as ".obj", is kept
// whole.
std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// A face corner's position, coordinate and normal indices (-1 for none).
struct Corner {
    long p, t, n;
    bool operator==(const Corner&) const = default;
};
// Each step mixes in the hash so far, so the same numbers in another order normally hash
// differently. Equality still decides a match; the hash affects only speed.
struct CornerHash {
    std::size_t operator()(const Corner& c) const noexcept {
        std::size_t h = static_cast<std::size_t>(c.p) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<std::size_t>(c.t) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
        h ^= static_cast<std::size_t>(c.n) + 0x8CB92BA72F3D8DD7ull + (h << 6) + (h >> 2);
        return h;
    }
};

}  // namespace

bool MeshFile::ReadFile(const std::string& path, std::string& out) {
    // Opening at the end makes tellg return the size, and binary mode keeps that equal to the
    // bytes read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(out.data(), size));
}

std::unique_ptr<Mesh> MeshFile::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadFile(path, text)) {
        // No line number here, as nothing has been parsed yet.
        error = path + ": cannot open the mesh file";
        return nullptr;
    }
    auto mesh = Parse(text, path, error);
    if (mesh) mesh->SetName(BaseName(path));
    return mesh;
}

std::unique_ptr<Mesh> MeshFile::Parse(std::string_view text, const std::string& sourceName, std::string& error) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> coords;
    std::vector<glm::vec3> outPos, outNormals;
    std::vector<glm::vec2> outUV;
    std::vector<std::uint32_t> indices;
    std::vector<Mesh::SubMesh> subMeshes;
    // A position's first corner answers most lookups (a vertex usually keeps its coordinate and
    // normal in every face); the map holds only the other corners of a position.
    struct FirstCorner {
        long t, n;
        std::uint32_t index;
    };
    constexpr std::uint32_t kNoCorner = ~std::uint32_t(0);
    std::vector<FirstCorner> firstCorners;
    std::unordered_map<Corner, std::uint32_t, CornerHash> corners;
    // Reused by every face line.
    std::vector<std::string_view> faceWords;
    std::vector<std::uint32_t> face;
    bool anyNormal = false, anyCoord = false, anyMissingNormal = false;

    auto fail = [&](int line, const std::string& message) {
        error = sourceName + ":" + std::to_string(line) + ": " + message;
        return nullptr;
    };
    auto quoted = [](std::string_view s) { return "\"" + std::string(s) + "\""; };

    int lineNo = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        // A last line without a newline ends at the end of the text. A carriage return before the
        // newline counts as space in NextWord.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Cut before splitting into words, so a comment may also follow data on the same line.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::string_view key;
        if (!NextWord(line, key)) continue;

        if (key == "v" || key == "vn" || key == "vt") {
            // Words beyond the needed count are never looked at, so a fourth number after "v" is
            // ignored.
            const std::size_t need = key == "vt" ? 2 : 3;
            std::string_view words[3];
            std::size_t have = 0;
            while (have < need && NextWord(line, words[have])) ++have;
            if (have < need) return fail(lineNo, quoted(key) + " needs " + std::to_string(need) + " numbers");
            float f[3] = {0, 0, 0};
            for (std::size_t i = 0; i < need; ++i) {
                if (!ParseFloat(words[i], f[i])) return fail(lineNo, quoted(words[i]) + " is not a number");
            }
            if (key == "v") positions.emplace_back(f[0], f[1], f[2]);
            else if (key == "vn") normals.emplace_back(f[0], f[1], f[2]);
            else coords.emplace_back(f[0], f[1]);
        } else if (key == "f") {
            faceWords.clear();
            for (std::string_view w; NextWord(line, w);) faceWords.push_back(w);
            if (faceWords.size() < 3) return fail(lineNo, "a face needs at least 3 corners");
            face.clear();
            for (std::string_view corner : faceWords) {
                std::string_view part[3];
                int slot = 0;
                std::size_t partStart = 0;
                // i runs one past the last character so that the final part is closed too. "3//5"
                // gives "3", "" and "5"; a third slash is an error.
                for (std::size_t i = 0; i <= corner.size(); ++i) {
                    if (i < corner.size() && corner[i] != '/') continue;
                    part[slot] = corner.substr(partStart, i - partStart);
                    partStart = i + 1;
                    if (i < corner.size() && ++slot > 2) return fail(lineNo, "bad face corner " + quoted(corner));
                }
                long p = -1, t = -1, n = -1;
                if (!ParseIndex(part[0], static_cast<long>(positions.size()), p))
                    return fail(lineNo, "position index " + quoted(part[0]) + " out of range");
                // An empty part means the corner has no such attribute and leaves its index at -1;
                // an empty position part fails above.
                if (!part[1].empty() && !ParseIndex(part[1], static_cast<long>(coords.size()), t))
                    return fail(lineNo, "texture-coordinate index " + quoted(part[1]) + " out of range");
                if (!part[2].empty() && !ParseIndex(part[2], static_cast<long>(normals.size()), n))
                    return fail(lineNo, "normal index " + quoted(part[2]) + " out of range");
                anyCoord |= t >= 0;
                anyNormal |= n >= 0;
                anyMissingNormal |= n < 0;
                // Positions may be added between faces, so the table catches up here. This must
                // come before the reference is taken, since a resize can move the entries.
                if (firstCorners.size() < positions.size()) firstCorners.resize(positions.size(), {0, 0, kNoCorner});
                FirstCorner& first = firstCorners[static_cast<std::size_t>(p)];
                std::uint32_t index = 0;
                bool inserted = false;
                if (first.index == kNoCorner) {
                    first = {t, n, static_cast<std::uint32_t>(outPos.size())};
                    index = first.index;
                    inserted = true;
                } else if (first.t == t && first.n == n) {
                    index = first.index;
                } else {
                    // The new number is used only when the key was absent; otherwise the stored
                    // vertex is returned. As the first corners of a file, 1//1, 1//2 and 1//1
                    // become vertices 0, 1 and 0.
                    auto [it, added] = corners.try_emplace(Corner{p, t, n}, static_cast<std::uint32_t>(outPos.size()));
                    index = it->second;
                    inserted = added;
                }
                if (inserted) {
                    // The three arrays grow in step, with zeros for a missing attribute, so that
                    // each has one entry per vertex.
                    outPos.push_back(positions[static_cast<std::size_t>(p)]);
                    outUV.push_back(t >= 0 ? coords[static_cast<std::size_t>(t)] : glm::vec2(0.0f));
                    outNormals.push_back(n >= 0 ? normals[static_cast<std::size_t>(n)] : glm::vec3(0.0f));
                }
                face.push_back(index);
            }
            // Faces before any usemtl line still need a range to belong to.
            if (subMeshes.empty()) subMeshes.push_back({0, 0});
            // The fan turns corners 0, 1, 2, 3 into 0,1,2 and 0,2,3: n corners give n - 2
            // triangles with the winding of the face.
            for (std::size_t i = 1; i + 1 < face.size(); ++i) indices.insert(indices.end(), {face[0], face[i], face[i + 1]});
        } else if (key == "usemtl") {
            const auto start = static_cast<std::uint32_t>(indices.size());
            // A sub-mesh that has no faces yet is reused, so repeated usemtl lines do not pile up
            // empty ranges. The name is not read, so returning to an earlier material still starts
            // a new sub-mesh.
            if (subMeshes.empty() || subMeshes.back().indexCount != 0 || start != subMeshes.back().indexStart) {
                subMeshes.push_back({start, 0});
            }
        } else if (key == "o" || key == "g" || key == "s" || key == "mtllib") {
            continue;
        } else {
            return fail(lineNo, "unknown statement " + quoted(key));
        }
        // Stretches the open range to the current end of the index list. A quad, a usemtl line and
        // a triangle give ranges (0, 6) and (6, 3).
        if (!subMeshes.empty()) subMeshes.back().indexCount = static_cast<std::uint32_t>(indices.size()) - subMeshes.back().indexStart;
    }
    if (indices.empty()) return fail(lineNo, "the file has no faces");
    // Removes a range left empty by a closing usemtl line. At least one remains, because there are
    // indices.
    std::erase_if(subMeshes, [](const Mesh::SubMesh& s) { return s.indexCount == 0; });

    auto mesh = std::make_unique<Mesh>(BaseName(sourceName));
    // Missing coordinates stay zero if other corners have them, but normals are all or nothing:
    // one corner without a normal discards those from the file and all are recomputed.
    mesh->SetData(std::move(outPos), std::move(indices), anyCoord ? std::move(outUV) : std::vector<glm::vec2>{},
                  anyNormal && !anyMissingNormal ? std::move(outNormals) : std::vector<glm::vec3>{});
    if (!anyNormal || anyMissingNormal) mesh->RecalculateNormals();
    // Must follow SetData, because ranges have to lie inside the mesh's index list.
    mesh->SetSubMeshes(std::move(subMeshes));
    error.clear();
    return mesh;
}

}  // namespace Engine
