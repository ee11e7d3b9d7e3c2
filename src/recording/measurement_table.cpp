#include "recording/measurement_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "recording/record_date.h"

namespace irx::recording {
namespace {

// Records live in fixed-size chunks that are never moved, so growing the table costs one new
// chunk and never a copy, and the peak memory stays close to what the records need.
constexpr std::size_t kChunkShift = 14;
constexpr std::size_t kChunkRecords = std::size_t{1} << kChunkShift;
constexpr std::size_t kChunkMask = kChunkRecords - 1;

// The time of day needs 27 bits; the two top bits of the same word mark a null No or Time.
constexpr std::uint32_t kTimeMask = (std::uint32_t{1} << 27) - 1;
constexpr std::uint32_t kNoNull = std::uint32_t{1} << 31;
constexpr std::uint32_t kTimeNull = std::uint32_t{1} << 30;
static_assert(kMillisecondsPerDay - 1 <= static_cast<std::int32_t>(kTimeMask));

// Value cell: byte 0 is the length of a text held inline in bytes 1..7 (0 for null), or
// kPooledValue when bytes 4..7 hold a pool id. Meter values ("1.234", "-0.56", "0L") fit inline.
constexpr std::size_t kInlineBytes = 7;
constexpr unsigned char kPooledValue = 0x80;

struct PackedRecord {
    std::int32_t no;
    std::uint32_t timeAndFlags;
    std::array<char, 8> value;
    std::uint32_t unit;  // pool ids, 0 for null
    std::uint32_t vRange;
    std::uint32_t iRange;
};
static_assert(sizeof(PackedRecord) == 28);

// Shared with the table's snapshots, which read the rows held when they were taken while the
// table writes the rows after them.
using Chunk = std::shared_ptr<PackedRecord[]>;

// The views of the interned texts by id - 1, in blocks that double in size and never move: a
// snapshot's reader on another thread looks up the texts of its rows while new ones are added,
// which a deque, whose index of blocks grows by copying, would not allow.
class TextIndex {
  public:
    std::size_t size() const { return size_; }

    void push_back(std::string_view text) {
        const auto [block, offset] = place(size_);
        if (offset == 0)
            blocks_[block] =
                std::make_unique_for_overwrite<std::string_view[]>(kFirstBlock << block);
        blocks_[block][offset] = text;
        ++size_;
    }

    std::string_view operator[](std::size_t index) const {
        const auto [block, offset] = place(index);
        return blocks_[block][offset];
    }

  private:
    static constexpr std::size_t kFirstBlock = 64;

    // Block b holds the indexes from kFirstBlock * (2^b - 1) on, kFirstBlock * 2^b of them.
    static std::pair<std::size_t, std::size_t> place(std::size_t index) {
        const std::size_t block = std::bit_width(index / kFirstBlock + 1) - 1;
        return {block, index - kFirstBlock * ((std::size_t{1} << block) - 1)};
    }

    // 32 blocks hold more ids than 32 bits count.
    std::array<std::unique_ptr<std::string_view[]>, 32> blocks_;
    std::size_t size_ = 0;
};

// Interning store for texts of up to kMaxTextBytes: equal texts share one id (1, 2, ...), and the
// bytes never move once stored, so views into them stay valid until the pool is dropped.
class TextPool {
  public:
    std::uint32_t intern(std::string_view text) {
        if ((texts_.size() + 1) * 2 > slots_.size()) {
            rehash(slots_.empty() ? 64 : slots_.size() * 2);
        }
        std::size_t slot = std::hash<std::string_view>{}(text) & (slots_.size() - 1);
        while (slots_[slot] != 0) {
            if (this->text(slots_[slot]) == text) {
                return slots_[slot];
            }
            slot = (slot + 1) & (slots_.size() - 1);
        }
        texts_.push_back(store(text));
        slots_[slot] = static_cast<std::uint32_t>(texts_.size());
        return slots_[slot];
    }

    std::string_view text(std::uint32_t id) const { return texts_[id - 1]; }

  private:
    static constexpr std::size_t kBlockBytes = 4096;

    std::string_view store(std::string_view text) {
        if (blocks_.empty() || kBlockBytes - blockUsed_ < text.size()) {
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
            blockUsed_ = 0;
        }
        char* at = blocks_.back().get() + blockUsed_;
        std::memcpy(at, text.data(), text.size());
        blockUsed_ += text.size();
        return {at, text.size()};
    }

    void rehash(std::size_t slotCount) {
        std::vector<std::uint32_t> slots(slotCount, 0);
        for (std::uint32_t id = 1; id <= texts_.size(); ++id) {
            std::size_t slot = std::hash<std::string_view>{}(text(id)) & (slotCount - 1);
            while (slots[slot] != 0) {
                slot = (slot + 1) & (slotCount - 1);
            }
            slots[slot] = id;
        }
        slots_ = std::move(slots);
    }

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockUsed_ = 0;
    TextIndex texts_;                   // id - 1 -> text
    std::vector<std::uint32_t> slots_;  // open addressing, 0 = free
};

// Remembers the last text interned for one field: readings come in long runs of the same unit,
// function and remark, and this spares a hash lookup for each of them.
struct LastText {
    std::string_view text;
    std::uint32_t id = 0;
};

std::optional<std::string_view> storedText(const std::optional<std::string_view>& text) {
    if (!text || text->empty()) {
        return std::nullopt;
    }
    return text->substr(0, kMaxTextBytes);
}

// Dates change about once a day of recording, so the table keeps them as runs of rows that
// share one (a loaded file's rows make a run without a date) instead of a field per record.
struct DateRun {
    std::size_t firstRow;
    std::int32_t day;
};
constexpr std::int32_t kNoDate = std::numeric_limits<std::int32_t>::min();
static_assert(!isRecordDay(kNoDate));

}  // namespace

struct MeasurementTable::Storage {
    std::vector<Chunk> chunks;
    std::size_t size = 0;
    // Shared with the snapshots too; only the table that appends interns.
    std::shared_ptr<TextPool> pool = std::make_shared<TextPool>();
    LastText lastValue, lastUnit, lastVRange, lastIRange;
    std::vector<DateRun> dateRuns;  // by first row; rows before the first run have no date

    const PackedRecord& packedAt(std::size_t row) const {
        return chunks[row >> kChunkShift][row & kChunkMask];
    }

    void noteDate(std::int32_t day) {
        const std::int32_t current = dateRuns.empty() ? kNoDate : dateRuns.back().day;
        if (day != current)
            dateRuns.push_back({size, day});
    }

    std::optional<std::int32_t> dateOf(std::size_t row) const {
        if (dateRuns.empty() || row < dateRuns.front().firstRow)
            return std::nullopt;
        // Most rows read are in the last run.
        auto run = dateRuns.end() - 1;
        if (row < run->firstRow) {
            run = std::upper_bound(dateRuns.begin(), dateRuns.end(), row,
                                   [](std::size_t r, const DateRun& d) { return r < d.firstRow; }) -
                  1;
        }
        if (run->day == kNoDate)
            return std::nullopt;
        return run->day;
    }

    std::uint32_t intern(const std::optional<std::string_view>& text, LastText& last) {
        const auto stored = storedText(text);
        if (!stored) {
            return 0;
        }
        if (last.id == 0 || last.text != *stored) {
            last.id = pool->intern(*stored);
            last.text = pool->text(last.id);
        }
        return last.id;
    }

    std::array<char, 8> valueCell(const std::optional<std::string_view>& text) {
        std::array<char, 8> cell{};
        const auto stored = storedText(text);
        if (!stored) {
            return cell;
        }
        if (stored->size() <= kInlineBytes) {
            cell[0] = static_cast<char>(stored->size());
            std::memcpy(cell.data() + 1, stored->data(), stored->size());
        } else {
            cell[0] = static_cast<char>(kPooledValue);
            const std::uint32_t id = intern(stored, lastValue);
            std::memcpy(cell.data() + 4, &id, sizeof id);
        }
        return cell;
    }

    std::optional<std::string_view> valueText(const std::array<char, 8>& cell) const {
        const auto tag = static_cast<unsigned char>(cell[0]);
        if (tag == 0) {
            return std::nullopt;
        }
        if (tag == kPooledValue) {
            std::uint32_t id = 0;
            std::memcpy(&id, cell.data() + 4, sizeof id);
            return pool->text(id);
        }
        return std::string_view(cell.data() + 1, tag);
    }

    std::optional<std::string_view> pooledText(std::uint32_t id) const {
        if (id == 0) {
            return std::nullopt;
        }
        return pool->text(id);
    }
};

MeasurementTable::MeasurementTable() = default;
MeasurementTable::~MeasurementTable() = default;
MeasurementTable::MeasurementTable(MeasurementTable&&) noexcept = default;
MeasurementTable& MeasurementTable::operator=(MeasurementTable&&) noexcept = default;

void MeasurementTable::append(const RecordView& record) {
    if (record.timeMs && (*record.timeMs < 0 || *record.timeMs >= kMillisecondsPerDay)) {
        throw std::out_of_range("record time " + std::to_string(*record.timeMs) +
                                " ms is outside the day");
    }
    if (record.date && !isRecordDay(*record.date)) {
        throw std::out_of_range("record date " + std::to_string(*record.date) +
                                " is outside the years 1 to 9999");
    }
    // Created on first use, so that an empty or moved-from table holds nothing.
    if (!storage_) {
        storage_ = std::make_unique<Storage>();
    }
    Storage& s = *storage_;
    if ((s.size >> kChunkShift) == s.chunks.size()) {
        s.chunks.push_back(std::make_shared_for_overwrite<PackedRecord[]>(kChunkRecords));
    }

    PackedRecord packed{};
    packed.no = record.no.value_or(0);
    packed.timeAndFlags = record.timeMs ? static_cast<std::uint32_t>(*record.timeMs) : kTimeNull;
    if (!record.no) {
        packed.timeAndFlags |= kNoNull;
    }
    packed.value = s.valueCell(record.value);
    packed.unit = s.intern(record.unit, s.lastUnit);
    packed.vRange = s.intern(record.vRange, s.lastVRange);
    packed.iRange = s.intern(record.iRange, s.lastIRange);

    s.chunks[s.size >> kChunkShift][s.size & kChunkMask] = packed;
    s.noteDate(record.date.value_or(kNoDate));
    ++s.size;
}

std::size_t MeasurementTable::size() const {
    return storage_ ? storage_->size : 0;
}

const MeasurementTable::Storage& MeasurementTable::storageOf(std::size_t row) const {
    if (row >= size()) {
        throw std::out_of_range("row " + std::to_string(row) + " is past the end of the table");
    }
    return *storage_;
}

RecordView MeasurementTable::at(std::size_t row) const {
    const Storage& s = storageOf(row);
    const PackedRecord& packed = s.packedAt(row);

    RecordView view;
    if ((packed.timeAndFlags & kNoNull) == 0) {
        view.no = packed.no;
    }
    if ((packed.timeAndFlags & kTimeNull) == 0) {
        view.timeMs = static_cast<std::int32_t>(packed.timeAndFlags & kTimeMask);
    }
    view.value = s.valueText(packed.value);
    view.unit = s.pooledText(packed.unit);
    view.vRange = s.pooledText(packed.vRange);
    view.iRange = s.pooledText(packed.iRange);
    view.date = s.dateOf(row);
    return view;
}

std::optional<std::int32_t> MeasurementTable::numberAt(std::size_t row) const {
    const PackedRecord& packed = storageOf(row).packedAt(row);
    if ((packed.timeAndFlags & kNoNull) != 0)
        return std::nullopt;
    return packed.no;
}

RecordView MeasurementTable::readingAt(std::size_t row) const {
    const Storage& s = storageOf(row);
    const PackedRecord& packed = s.packedAt(row);
    RecordView view;
    if ((packed.timeAndFlags & kNoNull) == 0)
        view.no = packed.no;
    view.value = s.valueText(packed.value);
    view.unit = s.pooledText(packed.unit);
    view.vRange = s.pooledText(packed.vRange);
    return view;
}

std::optional<DateSpan> MeasurementTable::recordedDates(std::size_t rowCount) const {
    if (!storage_)
        return std::nullopt;
    std::optional<DateSpan> span;
    for (const DateRun& run : storage_->dateRuns) {
        if (run.firstRow >= rowCount)
            break;
        if (run.day == kNoDate)
            continue;
        if (!span) {
            span = DateSpan{run.day, run.day};
        } else {
            span->first = std::min(span->first, run.day);
            span->last = std::max(span->last, run.day);
        }
    }
    return span;
}

std::shared_ptr<const MeasurementTable> MeasurementTable::snapshot() const {
    auto copy = std::make_shared<MeasurementTable>();
    if (storage_) {
        // The rows after `size` that this table appends later land in the last chunk, which the
        // copy shares, but the copy never reads them; its texts are all in the pool already.
        copy->storage_ = std::make_unique<Storage>();
        Storage& s = *copy->storage_;
        s.chunks = storage_->chunks;
        s.size = storage_->size;
        s.pool = storage_->pool;
        s.dateRuns = storage_->dateRuns;
    }
    return copy;
}

// Dropping the storage returns the chunks and the pool to the system at once.
void MeasurementTable::clear() {
    storage_.reset();
}

}  // namespace irx::recording
