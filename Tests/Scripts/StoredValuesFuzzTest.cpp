// The stored values' fuzz corpus and seeded mutations of it, replayed without a fuzzing engine
// (the libFuzzer target in Tests/Fuzz runs the same check under clang).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "Tests/Scripts/StoredValuesFuzzEntry.h"
#include "Tests/Support/ByteMutation.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(StoredValuesFuzz, CorpusAndSeededMutationsAreReadAsPromised) {
    const std::filesystem::path corpus = std::filesystem::path(LIDORO_SOURCE_DIR) / "Tests/Scripts/StoredValuesCorpus";
    // In name order, so the seeded mutations are the same on every file system.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Bytes> seeds;
    for (const auto& f : files) seeds.push_back(ReadFile(f));
    ASSERT_GE(seeds.size(), 6u);
    std::string problem;
    for (const Bytes& s : seeds) EXPECT_TRUE(StoredValuesFuzz::ReadEveryKey(s.data(), s.size(), problem)) << problem;
    std::mt19937 random(20261224);
    for (int i = 0; i < 200; ++i) {
        Bytes b = seeds[random() % seeds.size()];
        TestSupport::MutateBytes(b, random);
        ASSERT_TRUE(StoredValuesFuzz::ReadEveryKey(b.data(), b.size(), problem)) << "mutation " << i << ": " << problem;
    }
}
