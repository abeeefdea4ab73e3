/*
 * Hashes small content folders, each built by a callback in a temporary folder of its own, and
 * compares the results. Equal content must give equal hashes whatever the folder or the order of
 * writing, and small edits must give a different one.
 */
#include "Engine/Content/ContentHash.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Tests/Engine/Content/TempContent.h"

namespace {

using ContentTests::TempContent;

// The folder is removed on return, so nothing from one call can reach the next and no two calls
// share a path.
std::uint64_t HashWith(const std::function<void(const TempContent&)>& write) {
    TempContent content;
    write(content);
    return Engine::ContentHash::OfFolder(content.Root());
}

void Base(const TempContent& c) {
    c.Write("Resources/Settings/A.json", "{\"a\": 1}");
    c.Write("Scenes/Main.json", "{}");
}

}  // namespace

TEST(ContentHash, TheSameFilesHashTheSameWhereverTheyAre) {
    EXPECT_EQ(HashWith(Base), HashWith(Base));
    // Written in another order, in another folder.
    EXPECT_EQ(HashWith(Base), HashWith([](const TempContent& c) {
                  c.Write("Scenes/Main.json", "{}");
                  c.Write("Resources/Settings/A.json", "{\"a\": 1}");
              }));
}

TEST(ContentHash, AnyChangeToAFileOrItsPlaceChangesTheHash) {
    const std::uint64_t base = HashWith(Base);
    const std::pair<const char*, std::function<void(const TempContent&)>> changes[] = {
        {"one byte", [](const TempContent& c) {
             c.Write("Resources/Settings/A.json", "{\"a\": 2}");
             c.Write("Scenes/Main.json", "{}");
         }},
        {"renamed", [](const TempContent& c) {
             c.Write("Resources/Settings/B.json", "{\"a\": 1}");
             c.Write("Scenes/Main.json", "{}");
         }},
        {"a byte moved to the next file", [](const TempContent& c) {
             // Joined, the two files still read {"a": 1}{} as in the base, so a hash over the
             // joined bytes alone would miss this.
             c.Write("Resources/Settings/A.json", "{\"a\": 1");
             c.Write("Scenes/Main.json", "}{}");
         }},
        {"an empty file added", [](const TempContent& c) {
             Base(c);
             // An empty file adds no content bytes; the hash has to take in the file's presence or
             // its path.
             c.Write("Scenes/Empty.json", "");
         }},
    };
    for (const auto& [name, write] : changes) EXPECT_NE(HashWith(write), base) << name;
}
