// The items of a list box in their order, reached by index as the LB_ messages reach them.
//
// A plain vector moves the whole tail on every insert in the middle, so filling a sorted list of
// n items took time in n squared. The items live in blocks of a bounded size instead: an insert or
// delete moves at most one block's items and renumbers the blocks after it, and an index finds
// its block by a binary search over the blocks' first indexes.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "win16/controls.h"

namespace orv::controls {

struct ListItem {
    std::string text;
    ITEMDATA data = 0;
    bool selected = false;
    int height = 0; // variable owner-drawn lists only
};

class ItemList {
    using Block = std::vector<ListItem>;

  public:
    // A block grows to twice this before it is split in two.
    static constexpr std::size_t kBlockItems = 256;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    ListItem& operator[](std::size_t index);
    const ListItem& operator[](std::size_t index) const;
    // `index` may be size(): the item goes at the end.
    void insert(std::size_t index, ListItem item);
    void erase(std::size_t index);
    void clear();

    template <bool Const> class Iter {
        using List = std::conditional_t<Const, const ItemList, ItemList>;

      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ListItem;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const ListItem&, ListItem&>;
        using pointer = std::conditional_t<Const, const ListItem*, ListItem*>;

        Iter() = default;
        Iter(List* list, std::size_t block, std::size_t offset)
            : list_(list), block_(block), offset_(offset) {}
        reference operator*() const { return list_->blocks_[block_][offset_]; }
        pointer operator->() const { return &**this; }
        Iter& operator++() {
            if (++offset_ == list_->blocks_[block_].size()) {
                ++block_;
                offset_ = 0;
            }
            return *this;
        }
        Iter operator++(int) {
            Iter old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iter& o) const { return block_ == o.block_ && offset_ == o.offset_; }

      private:
        List* list_ = nullptr;
        std::size_t block_ = 0;
        std::size_t offset_ = 0;
    };
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    iterator begin() { return iterator(this, 0, 0); }
    iterator end() { return iterator(this, blocks_.size(), 0); }
    const_iterator begin() const { return const_iterator(this, 0, 0); }
    const_iterator end() const { return const_iterator(this, blocks_.size(), 0); }

  private:
    struct Place {
        std::size_t block;
        std::size_t offset;
    };
    Place locate(std::size_t index) const;
    void renumber_from(std::size_t block);

    std::vector<Block> blocks_;       // never an empty block
    std::vector<std::size_t> starts_; // the index of each block's first item
    std::size_t size_ = 0;
};

} // namespace orv::controls
