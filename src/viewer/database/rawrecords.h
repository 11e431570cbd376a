#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "common/filebytes.h"

namespace qvl {

// Fixed-size records kept as the file's bytes and decoded only when one is
// looked at: lists of tens of thousands of records are held without an
// allocation per record, large ones mapped rather than copied.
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
    // The `count` records at `offset` of the file.
    RawRecords(const ReadOnlyFile& file, std::int64_t offset, std::size_t count)
        : bytes_(file, offset, count * kSize) {}

    std::size_t size() const { return bytes_.Size() / kSize; }
    bool empty() const { return size() == 0; }
    Record operator[](std::size_t index) const { return Decode(Raw(index)); }
    const unsigned char* Raw(std::size_t index) const { return bytes_.Data() + index * kSize; }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, size()); }

  private:
    FileBytes bytes_;
};

}  // namespace qvl
