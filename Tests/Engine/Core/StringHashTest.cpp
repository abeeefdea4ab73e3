#include <gtest/gtest.h>

#include "Engine/Core/StringHash.h"

TEST(StringHash, Fnv1aMatchesThePublishedValues) {
    struct Case {
        const char* text;
        std::uint32_t hash;
    };
    for (const Case& c : {Case{"", 0x811c9dc5u}, Case{"a", 0xe40c292cu}, Case{"foobar", 0xbf9cf968u}}) {
        EXPECT_EQ(Engine::StringHash::Fnv1a32(c.text), c.hash) << c.text;
    }
    // Over the UTF-8 bytes, so the same text hashes the same on every machine; usable at compile time.
    static_assert(Engine::StringHash::Fnv1a32("\xC3\xA9") != Engine::StringHash::Fnv1a32("\xC3"));
    EXPECT_EQ(Engine::StringHash::Fnv1a32Signed("a"), static_cast<std::int32_t>(0xe40c292cu));
}
