#pragma once

#include <cstddef>
#include <iterator>
#include <memory>

namespace qvl {

// Fixed-size records kept as the bytes read from the file and decoded only
// when one is looked at: lists of tens of thousands of records are read
// without an allocation per record, and without clearing memory that the read
// overwrites at once.
template <typename Record, std::size_t kSize, Record (*Decode)(const unsigned char*)>
class RawRecords {
  public:
    class Iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Record;
        using difference_type = std::ptrdiff_t;

        Iterator(const RawRecords* records, std::size_t index) : records_(records), index_(index) {}
        Record operator*() const { return (*records_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

      private:
        const RawRecords* records_;
        std::size_t index_;
    };

    RawRecords() = default;
    // Room for `count` records, to be filled through Data().
    explicit RawRecords(std::size_t count)
        : bytes_(std::make_unique_for_overwrite<unsigned char[]>(count * kSize)), count_(count) {}

    unsigned char* Data() { return bytes_.get(); }
    std::size_t size() const { return count_; }
    bool empty() const { return size() == 0; }
    Record operator[](std::size_t index) const { return Decode(Raw(index)); }
    const unsigned char* Raw(std::size_t index) const { return bytes_.get() + index * kSize; }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, size()); }

  private:
    std::unique_ptr<unsigned char[]> bytes_;
    std::size_t count_ = 0;
};

}  // namespace qvl
