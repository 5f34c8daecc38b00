#include "RuleMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Value
{
    int number;
};

std::vector<std::string> keysOf(const RuleMap<Value>& map)
{
    std::vector<std::string> keys;
    for (const auto& entry : map)
        keys.push_back(entry.key);
    return keys;
}

void set(RuleMap<Value>& map, const std::string& key, int number)
{
    map.SetAt(key, std::make_unique<Value>(Value{number}));
}

} // namespace

TEST(RuleMap, BucketIsTheSignedByteHashModulo17)
{
    const struct
    {
        std::string key;
        unsigned bucket;
    } cases[] = {
        {"", 0},
        {"A", 65 % 17},
        {"AB", (65 * 33 + 66) % 17},
        // Bytes above 127 count as negative: 0x91 is -111, so the hash is 2^32 - 111.
        {"\x91", 9},
        {"\x92", 10},
        {"\x93", 11},
        {"\x94", 12},
        {"\xFF\xFF", static_cast<unsigned>((0xFFFFFFFFu * 33u + 0xFFFFFFFFu) % 17u)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RuleMap<Value>::bucketOf(c.key), c.bucket) << c.key;
}

TEST(RuleMap, EnumeratesBucketsInOrderNewestFirstWithinABucket)
{
    // "A" (65) and "R" (82) share bucket 14; "B" is in bucket 15, "\x91" in 9.
    ASSERT_EQ(RuleMap<Value>::bucketOf("A"), RuleMap<Value>::bucketOf("R"));
    RuleMap<Value> map;
    set(map, "B", 1);
    set(map, "A", 2);
    set(map, "\x91", 3);
    set(map, "R", 4);
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"\x91", "R", "A", "B"}));
    EXPECT_EQ(map.GetCount(), 4);
    EXPECT_EQ(map.keyAt(1), "R");
    EXPECT_EQ(map.itemAt(2)->number, 2);
    EXPECT_EQ(map.rowOf("B"), 3);
    EXPECT_EQ(map.rowOf("b"), -1);
    EXPECT_EQ(map.itemAt(4), nullptr);
    EXPECT_EQ(map.itemAt(-1), nullptr);
}

TEST(RuleMap, SettingAnExistingKeyReplacesOnlyTheItem)
{
    RuleMap<Value> map;
    set(map, "A", 1);
    set(map, "R", 2);
    set(map, "A", 3);
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"R", "A"}));
    EXPECT_EQ(map.Lookup("A")->number, 3);
    EXPECT_EQ(map.GetCount(), 2);
}

TEST(RuleMap, KeysCompareExactly)
{
    RuleMap<Value> map;
    set(map, "Spaces", 1);
    EXPECT_EQ(map.Lookup("spaces"), nullptr);
    EXPECT_EQ(map.Lookup("Spaces "), nullptr);
    set(map, std::string("a\0b", 3), 2);
    EXPECT_EQ(map.Lookup("a"), nullptr);
    EXPECT_EQ(map.Lookup(std::string("a\0b", 3))->number, 2);
}

TEST(RuleMap, RemoveKeyUnlinksAndHandsTheItemBack)
{
    RuleMap<Value> map;
    set(map, "A", 1);
    set(map, "R", 2);
    set(map, "B", 3);
    EXPECT_EQ(map.RemoveKey("Q"), nullptr);
    const std::unique_ptr<Value> removed = map.RemoveKey("R");
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->number, 2);
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(map.rowOf("B"), 1);
    // Re-inserting puts the key back at the head of its bucket.
    map.SetAt("R", std::make_unique<Value>(Value{4}));
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"R", "A", "B"}));
}

TEST(RuleMap, RemoveAllEmptiesAndTheMapCanBeFilledAgain)
{
    RuleMap<Value> map;
    EXPECT_EQ(map.begin(), map.end());
    EXPECT_EQ(map.RemoveKey("A"), nullptr);
    set(map, "A", 1);
    set(map, "B", 2);
    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(map.begin(), map.end());
    EXPECT_EQ(map.Lookup("A"), nullptr);
    set(map, "B", 3);
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"B"}));
}
