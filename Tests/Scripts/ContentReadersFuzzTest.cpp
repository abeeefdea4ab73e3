// Arbitrary bytes loaded as every content type the shipped content uses, in turn: mutations of
// the shipped files, each given every class. The check must report or accept each one, never
// crash or throw; a file that is not JSON is always reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Content/ContentCheck.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Scripts/ContentReadersFuzzEntry.h"
#include "Tests/Support/ByteMutation.h"
#include "Tests/Support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Mutate(std::string& b, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 4);
    static const char kJsonBytes[] = "{}[]\",:0-e.\\ntfu";
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = b.empty() ? 0 : random() % b.size();
        switch (random() % 5) {
            case 0: if (!b.empty()) b[at] = static_cast<char>(random()); break;
            case 1: if (!b.empty()) b[at] = kJsonBytes[random() % (sizeof kJsonBytes - 1)]; break;
            case 2: b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), kJsonBytes[random() % (sizeof kJsonBytes - 1)]); break;
            case 3: if (!b.empty()) b.erase(b.begin() + static_cast<std::ptrdiff_t>(at)); break;
            case 4: b.resize(at); break;
        }
    }
}

}  // namespace

TEST(ContentReadersFuzz, MutatedFilesLoadedAsEveryClassAreReportedOrAcceptedNeverACrash) {
    const fs::path shipped = fs::path(LIDORO_SOURCE_DIR) / "Content/Resources";
    std::vector<std::string> seeds;
    std::set<std::string> classes;
    for (const auto& e : fs::recursive_directory_iterator(shipped)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        seeds.push_back(Read(e.path()));
        const json j = json::parse(seeds.back(), nullptr, false);
        if (j.is_object() && j.contains("Class") && j["Class"].is_string()) classes.insert(j["Class"].get<std::string>());
    }
    std::sort(seeds.begin(), seeds.end());
    ASSERT_GE(classes.size(), 10u);

    TestSupport::LogCapture log;
    ContentTests::TempContent content;
    content.Write("Scenes/SceneList.json", R"({"Scenes": []})");
    std::mt19937 random(20261224);
    int reported = 0, runs = 0;
    for (int i = 0; i < 300; ++i) {
        std::string bytes = seeds[random() % seeds.size()];
        Mutate(bytes, random);
        json j = json::parse(bytes, nullptr, false);
        SCOPED_TRACE("mutation " + std::to_string(i) + ": " + bytes.substr(0, 200));
        if (!j.is_object()) {
            content.Write("Resources/Fuzz.json", bytes);
            EXPECT_FALSE(Engine::ContentCheck::Run(content.Root()).empty()) << "a file that is no JSON object is reported";
            continue;
        }
        for (const std::string& type : classes) {
            SCOPED_TRACE(type);
            j["Class"] = type;
            content.Write("Resources/Fuzz.json", j.dump());
            std::vector<std::string> problems;
            EXPECT_NO_THROW(problems = Engine::ContentCheck::Run(content.Root()));
            reported += problems.empty() ? 0 : 1;
            ++runs;
        }
    }
    // The loop reached the readers, and they found fault with some of what it gave them.
    EXPECT_GT(runs, 0);
    EXPECT_GT(reported, 0);
}

// The libFuzzer target's corpus and seeded byte mutations of it, through the same check the
// target runs: every content class of the shipped content in turn, a scene and a template root.
TEST(ContentReadersFuzz, CorpusAndSeededMutationsAreReportedOrAcceptedNeverAThrow) {
    const fs::path corpus = fs::path(LIDORO_SOURCE_DIR) / "Tests/Scripts/ContentReadersCorpus";
    // In name order, so the seeded mutations are the same on every file system.
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(corpus)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<std::vector<std::uint8_t>> seeds;
    for (const fs::path& f : files) {
        const std::string text = Read(f);
        seeds.emplace_back(text.begin(), text.end());
    }
    ASSERT_GE(seeds.size(), 40u);
    TestSupport::LogCapture log;
    std::string problem;
    for (const auto& s : seeds) EXPECT_TRUE(ContentFuzz::LoadAsEveryClass(s.data(), s.size(), problem)) << problem;
    std::mt19937 random(20261224);
    for (int i = 0; i < 40; ++i) {
        std::vector<std::uint8_t> b = seeds[random() % seeds.size()];
        TestSupport::MutateBytes(b, random);
        ASSERT_TRUE(ContentFuzz::LoadAsEveryClass(b.data(), b.size(), problem))
            << "mutation " << i << ": " << problem << "\n" << std::string(b.begin(), b.end()).substr(0, 300);
    }
}
