// The shipped content with its JSON files damaged the ways a hand edit damages them: the check
// names every damaged file, and the game, played on it, ends without a crash whatever it logs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Tests/App/RunLidoro.h"

namespace {

namespace fs = std::filesystem;
using AppTests::RunLidoro;
using AppTests::RunResult;
using nlohmann::json;

const fs::path kShipped = fs::path(LIDORO_SOURCE_DIR) / "Content";

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A value of another JSON type than `v`.
json OtherType(const json& v) {
    if (v.is_string()) return 7;
    if (v.is_number()) return "seven";
    if (v.is_boolean()) return json::array();
    return v.is_object() ? json("seven") : json(7);
}

// The damage done to one file's text; empty when the file has nothing to damage that way.
using Damage = std::function<std::string(const std::string& text)>;

std::string Truncate(const std::string& text, double at) { return text.substr(0, static_cast<std::size_t>(static_cast<double>(text.size()) * at)); }

std::string WrongType(const std::string& text) {
    json j = json::parse(text, nullptr, false);
    if (!j.is_object() || j.empty()) return {};
    j.begin().value() = OtherType(j.begin().value());
    return j.dump(1);
}

std::string Deleted(const std::string& text) {
    json j = json::parse(text, nullptr, false);
    if (!j.is_object() || j.empty()) return {};
    j.erase(j.begin());
    return j.dump(1);
}

// Crashes: a signal, or a sanitizer's report.
void ExpectNoCrash(const RunResult& r) {
    EXPECT_GE(r.exitCode, 0) << r.output;
    EXPECT_NE(r.exitCode, 134) << r.output;
    for (const char* report : {"AddressSanitizer", "runtime error:", "LeakSanitizer", "terminate called"})
        EXPECT_EQ(r.output.find(report), std::string::npos) << report << "\n" << r.output;
}

class ContentMangling : public ::testing::Test {
protected:
    void SetUp() override {
        files.clear();
        fs::remove_all(copy);
        fs::copy(kShipped, copy, fs::copy_options::recursive);
        for (const auto& e : fs::recursive_directory_iterator(copy)) {
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
    }
    void TearDown() override { fs::remove_all(copy); }

    // Damages every JSON file at once; the files it damaged, relative to the content folder.
    std::vector<std::string> DamageAll(const Damage& damage) {
        std::vector<std::string> damaged;
        for (const fs::path& f : files) {
            const std::string original = Read(kShipped / fs::relative(f, copy));
            const std::string text = damage(original);
            if (text.empty() || text == original) continue;
            std::ofstream(f, std::ios::binary | std::ios::trunc) << text;
            damaged.push_back(fs::relative(f, copy).generic_string());
        }
        return damaged;
    }

    const fs::path copy = testing::TempDir() + "lidoro-mangled-" + std::to_string(getpid());
    std::vector<fs::path> files;
};

TEST_F(ContentMangling, TheCheckNamesEveryTruncatedOrMistypedFile) {
    ASSERT_GT(files.size(), 50u);
    const std::pair<const char*, Damage> kinds[] = {
        {"cut after a third", [](const std::string& t) { return Truncate(t, 1.0 / 3.0); }},
        {"cut before the end", [](const std::string& t) { return Truncate(t, 0.97); }},
        {"cut to nothing but the first byte", [](const std::string& t) { return Truncate(t, 0.0) + t.substr(0, 1); }},
        {"first field of another type", WrongType},
    };
    for (const auto& [name, damage] : kinds) {
        SCOPED_TRACE(name);
        const std::vector<std::string> damaged = DamageAll(damage);
        ASSERT_GT(damaged.size(), files.size() / 2);
        // A new line before the first, so every problem line starts with one.
        RunResult check = RunLidoro("--check-content --content-dir " + copy.string());
        check.output.insert(0, "\n");
        EXPECT_EQ(check.exitCode, 1) << check.output;
        ExpectNoCrash(check);
        for (const std::string& file : damaged) EXPECT_NE(check.output.find("\n" + file + ": "), std::string::npos) << file << " is not named";
        SetUp();
    }
}

TEST_F(ContentMangling, PlayingOnDamagedContentNeverCrashes) {
    // Everything damaged at once, then single files (chosen by a fixed seed), each way.
    const std::pair<const char*, Damage> kinds[] = {
        {"cut in half", [](const std::string& t) { return Truncate(t, 0.5); }},
        {"first field of another type", WrongType},
        {"first field deleted", Deleted},
    };
    std::mt19937 random(20261224);
    for (const auto& [name, damage] : kinds) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(DamageAll(damage).empty());
        ExpectNoCrash(RunLidoro("--headless --fresh --autoplay --seconds 20 --content-dir " + copy.string()));
        SetUp();
        for (int k = 0; k < 2; ++k) {
            const fs::path& f = files[random() % files.size()];
            SCOPED_TRACE(f.string());
            const std::string text = damage(Read(f));
            if (text.empty()) continue;
            std::ofstream(f, std::ios::binary | std::ios::trunc) << text;
            ExpectNoCrash(RunLidoro("--headless --fresh --autoplay --seconds 20 --content-dir " + copy.string()));
            SetUp();
        }
    }
}

}  // namespace
