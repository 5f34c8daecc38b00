#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

/**
 * A string-keyed map that owns its items and enumerates them in a fixed hash
 * order. That order is what the user sees as row order, what the cleaning
 * engine applies, and how a list is saved, so it must never change: 17 buckets,
 * visited in ascending order, each chain from its head, and a new key goes to
 * the head of its bucket. Keys are found through an index beside the chains, so
 * filling a map stays linear however long the chains grow.
 */
template <class Item>
class RuleMap
{
    struct Assoc
    {
        std::string key;
        std::unique_ptr<Item> item;
        std::unique_ptr<Assoc> next;
    };

public:
    static constexpr unsigned kBuckets = 17;

    struct Entry
    {
        const std::string& key;
        Item* item;
    };

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Entry;

        const_iterator() = default;
        Entry operator*() const { return {m_assoc->key, m_assoc->item.get()}; }
        const_iterator& operator++()
        {
            m_assoc = m_assoc->next ? m_assoc->next.get() : m_map->firstFrom(m_bucket + 1, m_bucket);
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const const_iterator& other) const { return m_assoc == other.m_assoc; }

    private:
        friend class RuleMap;
        const_iterator(const RuleMap* map, unsigned bucket, const Assoc* assoc)
            : m_map(map)
            , m_bucket(bucket)
            , m_assoc(assoc)
        {
        }
        const RuleMap* m_map = nullptr;
        unsigned m_bucket = 0;
        const Assoc* m_assoc = nullptr;
    };
    using iterator = const_iterator;

    RuleMap() = default;
    RuleMap(const RuleMap&) = delete;
    RuleMap& operator=(const RuleMap&) = delete;
    RuleMap(RuleMap&&) noexcept = default;
    RuleMap& operator=(RuleMap&&) noexcept = default;
    ~RuleMap() { RemoveAll(); }

    /** Bucket of a key: hash = hash * 33 + byte over the bytes taken as signed, modulo 17. */
    static unsigned bucketOf(const std::string& key)
    {
        std::uint32_t hash = 0;
        for (char c : key)
            hash = hash * 33u + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
        return hash % kBuckets;
    }

    Item* Lookup(const std::string& key) const
    {
        const Assoc* assoc = find(key);
        return assoc ? assoc->item.get() : nullptr;
    }

    /** A new key goes to the head of its bucket; an existing key keeps its place and gets the new item. */
    void SetAt(const std::string& key, std::unique_ptr<Item> item)
    {
        if (Assoc* assoc = find(key)) {
            assoc->item = std::move(item);
            return;
        }
        if (m_buckets.empty())
            m_buckets.resize(kBuckets);
        auto& head = m_buckets[bucketOf(key)];
        auto assoc = std::make_unique<Assoc>(Assoc{key, std::move(item), std::move(head)});
        m_index.emplace(assoc->key, assoc.get());
        head = std::move(assoc);
        ++m_count;
        m_order.clear();
    }

    /** Unlinks the key and hands its item back; nullptr when the key is absent. */
    std::unique_ptr<Item> RemoveKey(const std::string& key)
    {
        if (m_buckets.empty())
            return nullptr;
        for (std::unique_ptr<Assoc>* link = &m_buckets[bucketOf(key)]; *link; link = &(*link)->next) {
            if ((*link)->key == key) {
                m_index.erase((*link)->key);
                std::unique_ptr<Item> item = std::move((*link)->item);
                *link = std::move((*link)->next);
                --m_count;
                m_order.clear();
                return item;
            }
        }
        return nullptr;
    }

    /** Deletes every item and frees the table; the next insertion allocates a new one. */
    void RemoveAll()
    {
        // Unlink chains iteratively so that a long chain cannot exhaust the stack.
        for (auto& head : m_buckets) {
            while (head)
                head = std::move(head->next);
        }
        m_index.clear();
        m_buckets.clear();
        m_buckets.shrink_to_fit();
        m_count = 0;
        m_order.clear();
    }

    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    const_iterator begin() const
    {
        unsigned bucket = 0;
        const Assoc* first = firstFrom(0, bucket);
        return const_iterator(this, bucket, first);
    }
    const_iterator end() const { return const_iterator(this, kBuckets, nullptr); }

    /** Item in enumeration row `row`, nullptr when out of range. */
    Item* itemAt(int row) const
    {
        const Assoc* assoc = assocAt(row);
        return assoc ? assoc->item.get() : nullptr;
    }
    std::string keyAt(int row) const
    {
        const Assoc* assoc = assocAt(row);
        return assoc ? assoc->key : std::string();
    }
    /** Enumeration row of a key, -1 when absent. */
    int rowOf(const std::string& key) const
    {
        const std::vector<const Assoc*>& order = rows();
        for (size_t row = 0; row < order.size(); ++row) {
            if (order[row]->key == key)
                return static_cast<int>(row);
        }
        return -1;
    }

private:
    const Assoc* find(const std::string& key) const
    {
        const auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : it->second;
    }
    Assoc* find(const std::string& key) { return const_cast<Assoc*>(std::as_const(*this).find(key)); }

    const Assoc* firstFrom(unsigned bucket, unsigned& found) const
    {
        for (; bucket < m_buckets.size(); ++bucket) {
            if (m_buckets[bucket]) {
                found = bucket;
                return m_buckets[bucket].get();
            }
        }
        found = kBuckets;
        return nullptr;
    }

    // Row access is cached so that a view asking for every row stays linear.
    const std::vector<const Assoc*>& rows() const
    {
        if (m_order.size() != static_cast<size_t>(m_count)) {
            m_order.clear();
            for (auto it = begin(); it != end(); ++it)
                m_order.push_back(it.m_assoc);
        }
        return m_order;
    }
    const Assoc* assocAt(int row) const
    {
        const std::vector<const Assoc*>& order = rows();
        return row >= 0 && static_cast<size_t>(row) < order.size() ? order[row] : nullptr;
    }

    std::vector<std::unique_ptr<Assoc>> m_buckets; // empty until the first insertion
    // Each key viewed in its own node: nodes never move, and a key never changes.
    std::unordered_map<std::string_view, Assoc*> m_index;
    int m_count = 0;
    mutable std::vector<const Assoc*> m_order;
};
