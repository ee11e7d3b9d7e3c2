/*
 * Turns numbers and text into PDF syntax and assembles numbered objects into a file. The caller's
 * thread collects objects as pieces and pushes them in batches to a bounded queue; one worker
 * thread takes the batches in order, compresses the streams and appends to the sink. The worker
 * notes the byte offset at which each object starts, and the closing cross-reference table is
 * built from these offsets. An object's number must be reserved before the object is handed over,
 * and finish() comes last. An exception on the worker is kept and thrown again on the caller's
 * thread.
 */
#include "report/pdf_document.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace irx::pdf {

namespace {

// Writes the decimal digits of `value` backwards, ending at `end`; returns where they start.
char* digitsBackwards(std::uint64_t value, char* end) {
    // Tests after the first digit, so that zero gives "0" and not an empty string.
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return end;
}

}  // namespace

void appendNumber(std::string& out, double value, int decimals) {
    // The clamp keeps the index into kPowers within its ten entries.
    decimals = std::clamp(decimals, 0, 9);
    static constexpr std::array<double, 10> kPowers{1e0, 1e1, 1e2, 1e3, 1e4,
                                                    1e5, 1e6, 1e7, 1e8, 1e9};
    // Rounding happens once, on the scaled value, so a carry reaches the whole part: 0.999 with 2
    // decimals becomes 100, loses both zeros below and comes out as "1".
    const double scaled = std::round(value * kPowers[static_cast<std::size_t>(decimals)]);
    // Beyond what the fixed point holds (no page has such lengths), or not a number at all.
    if (!std::isfinite(scaled) || std::abs(scaled) >= 9e17) {
        out += '0';
        return;
    }
    const bool negative = scaled < 0;
    auto units = static_cast<std::uint64_t>(std::abs(scaled));
    // The limit above leaves at most 18 digits, so a point and a sign still fit with room to
    // spare.
    char text[32];
    char* const end = text + sizeof text;
    char* first = end;
    // The fraction's digits without its trailing zeros, then the point, then the whole part.
    int digits = decimals;
    // 12.5 with 6 decimals arrives as 12500000 and leaves as 125 with one digit after the point. A
    // whole number ends with no digits, and then no point is written either.
    while (digits > 0 && units % 10 == 0) {
        units /= 10;
        --digits;
    }
    // Runs by count and not until units is zero, which keeps the zeros just after the point: for
    // 0.06, units is 6 with two digits, giving "06".
    for (int i = 0; i < digits; ++i, units /= 10)
        *--first = static_cast<char>('0' + units % 10);
    if (digits > 0)
        *--first = '.';
    first = digitsBackwards(units, first);
    if (negative && (digits > 0 || units != 0))
        *--first = '-';
    out.append(first, end);
}

// Splits the count of 64ths into a whole part and a remainder that picks a ready-made fraction.
// -1.5 gives -96; its magnitude 96 is 1 whole and 32 over, and entry 32 is ".5", so "-1.5" comes
// out.
void appendSixtyFourths(std::string& out, double value) {
    // k/64 has at most six decimals: k × 15625 millionths.
    static const std::array<std::string, 64> kFractions = [] {
        std::array<std::string, 64> fractions;
        for (int k = 1; k < 64; ++k) {
            // The added million keeps the leading zeros: for k = 1 it is 1015625, and without its
            // first digit "015625". Entry 0 is left empty, so whole numbers get no point.
            std::string digits = std::to_string(1'000'000 + k * 15'625).substr(1);
            while (digits.back() == '0')
                digits.pop_back();
            fractions[static_cast<std::size_t>(k)] = '.' + digits;
        }
        return fractions;
    }();
    const double scaled = std::round(value * 64);
    if (!std::isfinite(scaled) || std::abs(scaled) >= 9e17) {
        out += '0';
        return;
    }
    const auto units = static_cast<std::int64_t>(scaled);
    // The shift and mask below need the magnitude: shifting -96 itself right by 6 would round down
    // to -2.
    const std::uint64_t magnitude =
        units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    if (units < 0)
        out += '-';
    char text[24];
    char* const end = text + sizeof text;
    const char* first = digitsBackwards(magnitude >> 6, end);
    out.append(first, static_cast<std::size_t>(end - first));
    out += kFractions[magnitude & 63];
}

void appendInteger(std::string& out, std::int64_t value) {
    char text[24];
    char* const end = text + sizeof text;
    // Negating in unsigned arithmetic also works for the lowest 64-bit value, whose magnitude has
    // no signed counterpart.
    const auto magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char* first = digitsBackwards(magnitude, end);
    if (value < 0)
        *--first = '-';
    out.append(first, end);
}

void appendHex4(std::string& out, std::uint16_t code) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Takes four bits at a time from the top, so that leading zeros stay: 0x0041 gives "0041". The
    // array has no terminator, hence the explicit length in the append.
    const char digits[4] = {kDigits[(code >> 12) & 15], kDigits[(code >> 8) & 15],
                            kDigits[(code >> 4) & 15], kDigits[code & 15]};
    out.append(digits, 4);
}

void appendLiteralString(std::string& out, std::string_view text) {
    out += '(';
    for (char c : text) {
        // Parentheses are escaped whether or not they pair up, so the text cannot end the string
        // early.
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    out += ')';
}

// What goes into the file, in order: the part that runs on the document's thread.
class Document::Output {
  public:
    // The header goes out through put(), so the first object starts at byte 15. No object can
    // therefore have offset 0, which lets 0 in offsets_ mean "not written yet".
    explicit Output(files::ByteSink& sink) : out_(sink), offsets_(1, 0) {
        // The second line's bytes above 127 tell a reader that the file holds binary data.
        put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    }

    void writeObject(int number, std::string_view body) {
        beginObject(number);
        put(body);
        put("\nendobj\n");
    }

    void writeStream(int number, std::string_view dictionary, std::string_view data, int level) {
        // Compression comes before the object's opening because /Length, the stored size, stands
        // ahead of the data.
        const std::string_view stored = level > 0 ? compress(data, level) : data;
        beginObject(number);
        // beginObject() uses header_ too, so the dictionary can only be built once that call is
        // done.
        header_.clear();
        header_ += "<<";
        header_ += dictionary;
        header_ += "/Length ";
        appendInteger(header_, static_cast<std::int64_t>(stored.size()));
        if (level > 0)
            header_ += "/Filter/FlateDecode";
        header_ += ">>\nstream\n";
        put(header_);
        put(stored);
        put("\nendstream\nendobj\n");
    }

    void finish(int objects, int catalog, int info) {
        // Grows the table to every reserved number, so that a last object that was never written
        // also shows up as a zero below.
        offsets_.resize(static_cast<std::size_t>(objects) + 1, 0);
        // Taken before the table is appended: from here on text goes straight into the buffer, and
        // written_ no longer follows it.
        const std::uint64_t xref = written_;
        std::string& out = out_.buffer();
        out += "xref\n0 ";
        appendInteger(out, static_cast<std::int64_t>(offsets_.size()));
        out += "\n0000000000 65535 f \n";
        for (std::size_t number = 1; number < offsets_.size(); ++number) {
            if (offsets_[number] == 0) {
                throw std::logic_error("PDF object " + std::to_string(number) +
                                       " was never written");
            }
            // Ten digits of offset, zeros in front, and the entry's fixed rest: 20 bytes.
            char digits[24];
            char* const end = digits + sizeof digits;
            const char* first = digitsBackwards(offsets_[number], end);
            out.append(10 - std::min<std::size_t>(10, static_cast<std::size_t>(end - first)), '0');
            out.append(first, static_cast<std::size_t>(end - first));
            out += " 00000 n \n";
            out_.flushIfFull();
        }
        // /Size is the highest object number plus one, since entry 0 counts as well.
        out += "trailer\n<</Size ";
        appendInteger(out, static_cast<std::int64_t>(offsets_.size()));
        out += "/Root ";
        appendInteger(out, catalog);
        out += " 0 R/Info ";
        appendInteger(out, info);
        out += " 0 R>>\nstartxref\n";
        appendInteger(out, static_cast<std::int64_t>(xref));
        out += "\n%%EOF\n";
        out_.flush();
    }

  private:
    // One deflate state a level, set up once: a page's stream is small, and setting up costs
    // as much as compressing it. Its table of matches is smaller than zlib's default: clearing
    // that took a third of the time of a page's 20 kB, for a file 2% smaller.
    static constexpr int kMemoryLevel = 6;
    struct Compressor {
        z_stream stream{};
        explicit Compressor(int level) {
            if (deflateInit2(&stream, level, Z_DEFLATED, 15, kMemoryLevel, Z_DEFAULT_STRATEGY) !=
                Z_OK)
                throw std::runtime_error("the PDF's compression could not be set up");
        }
        ~Compressor() { deflateEnd(&stream); }
        // zlib's state points back to its z_stream, so a compressor must stay where it was set up;
        // compressors_ holds pointers for that reason.
        Compressor(const Compressor&) = delete;
        Compressor& operator=(const Compressor&) = delete;
    };

    // Objects and the header must go through here: written_ is what the offsets are taken from,
    // and it counts bytes still waiting in the buffer.
    void put(std::string_view bytes) {
        out_.buffer().append(bytes);
        written_ += bytes.size();
        out_.flushIfFull();
    }

    void beginObject(int number) {
        const auto index = static_cast<std::size_t>(number);
        // Objects may come in any order of number. If 5 comes first, the table grows to six
        // entries and 1 to 4 stay zero until their turn.
        if (index >= offsets_.size())
            offsets_.resize(index + 1, 0);
        if (number <= 0 || offsets_[index] != 0)
            throw std::logic_error("PDF object " + std::to_string(number) + " is written twice");
        offsets_[index] = written_;
        header_.clear();
        appendInteger(header_, number);
        header_ += " 0 obj\n";
        put(header_);
    }

    // The returned view points into compressed_ and holds only until the next call.
    std::string_view compress(std::string_view data, int level) {
        level = std::clamp(level, 1, 9);
        auto& compressor = compressors_[static_cast<std::size_t>(level)];
        if (!compressor)
            compressor = std::make_unique<Compressor>(level);
        z_stream& z = compressor->stream;
        // Starts a new, independent stream while keeping the memory already set up for this level.
        deflateReset(&z);
        // With room for deflateBound's worst case, a single Z_FINISH call can complete the stream;
        // another result than Z_STREAM_END is therefore an error, not a request for more space.
        compressed_.resize(deflateBound(&z, static_cast<uLong>(data.size())));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        z.avail_in = static_cast<uInt>(data.size());
        z.next_out = reinterpret_cast<Bytef*>(compressed_.data());
        z.avail_out = static_cast<uInt>(compressed_.size());
        if (deflate(&z, Z_FINISH) != Z_STREAM_END)
            throw std::runtime_error("the PDF's data could not be compressed");
        return std::string_view(compressed_.data(), compressed_.size() - z.avail_out);
    }

    files::BufferedSink out_;
    std::uint64_t written_ = 0;
    std::vector<std::uint64_t> offsets_;  // by object number; [0] unused
    std::string header_;                  // reused for each object's opening lines
    std::string compressed_;              // reused for each stream
    std::array<std::unique_ptr<Compressor>, 10> compressors_;
};

// One struct serves all three kinds: an object's body travels in data, while catalog and info
// matter for the end alone.
struct Document::Piece {
    enum class Kind : std::uint8_t { Object, Stream, End } kind;
    int number = 0;  // the object; for the end, the count of objects
    std::string dictionary;
    std::string data;
    int level = 0;
    int catalog = 0;
    int info = 0;
};

// Pieces on their way to the document's thread, in batches (waking the thread for each piece
// would cost more than a small piece takes to write): a few batches at most, so that memory stays
// the same however many pages come.
class Document::Queue {
  public:
    explicit Queue(Output& output) : output_(output), thread_([this] { run(); }) {}
    // What has not been written yet is dropped.
    ~Queue() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            // A batch the worker has already taken is still written to its end; join() waits for
            // that.
            batches_.clear();
        }
        changed_.notify_all();
        thread_.join();
    }
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    using Batch = std::vector<Piece>;

    void push(Batch batch) {
        std::unique_lock lock(mutex_);
        // Blocks the caller while four batches wait. A failure also ends the wait, because the
        // worker has then stopped and would never make room.
        changed_.wait(lock, [&] { return batches_.size() < kMaxBatches || failure_; });
        rethrowFailure();
        batches_.push_back(std::move(batch));
        lock.unlock();
        // The caller and the worker wait on the same condition variable for different things, so
        // every change wakes all waiters.
        changed_.notify_all();
    }

    // Waits until everything handed over is in the sink.
    void drain() {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough: the worker removes a batch before writing it, and busy_
        // covers that time.
        changed_.wait(lock, [&] { return (batches_.empty() && !busy_) || failure_; });
        rethrowFailure();
    }

  private:
    static constexpr std::size_t kMaxBatches = 4;

    void rethrowFailure() {
        // failure_ is never cleared, so each later push() or drain() throws the same exception
        // again.
        if (failure_)
            std::rethrow_exception(failure_);
    }

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return !batches_.empty() || stopping_; });
            if (batches_.empty())
                return;
            const Batch batch = std::move(batches_.front());
            batches_.pop_front();
            busy_ = true;
            // Writing happens without the lock, so the caller can go on queueing meanwhile. The
            // notice that follows tells a waiting push() that a place is free.
            lock.unlock();
            changed_.notify_all();
            std::exception_ptr failure;
            try {
                for (const Piece& piece : batch)
                    write(piece);
            } catch (...) {
                // An exception leaving the thread's function would end the program, so it is
                // carried over to the caller instead.
                failure = std::current_exception();
            }
            lock.lock();
            busy_ = false;
            if (failure) {
                failure_ = failure;
                // Nothing may follow a failed write; the remaining batches are dropped and the
                // thread ends.
                batches_.clear();
            }
            changed_.notify_all();
            if (failure_)
                return;
        }
    }

    void write(const Piece& piece) {
        switch (piece.kind) {
            case Piece::Kind::Object:
                output_.writeObject(piece.number, piece.data);
                break;
            case Piece::Kind::Stream:
                output_.writeStream(piece.number, piece.dictionary, piece.data, piece.level);
                break;
            case Piece::Kind::End:
                output_.finish(piece.number, piece.catalog, piece.info);
                break;
        }
    }

    Output& output_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> batches_;
    bool busy_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_;  // last: it starts once the rest is ready
};

Document::Document(files::ByteSink& sink)
    : output_(std::make_unique<Output>(sink)), queue_(std::make_unique<Queue>(*output_)) {}

// Defined here, where Output, Queue and Piece are complete types. Members go in reverse order of
// declaration, so the queue joins its thread before the Output that thread writes to is destroyed.
Document::~Document() = default;

int Document::reserveObject() {
    // Numbers start at 1, as entry 0 of the cross-reference table belongs to no object.
    return ++reserved_;
}

void Document::hand(Piece piece) {
    // Checked on the caller's thread, so this error comes at once; a number used twice is noticed
    // only by the worker and surfaces in a later call.
    if (piece.number <= 0 || piece.number > reserved_)
        throw std::logic_error("PDF object " + std::to_string(piece.number) + " was not reserved");
    pending_.push_back(std::move(piece));
    if (pending_.size() >= kBatchPieces)
        queue_->push(std::exchange(pending_, {}));
}

void Document::writeObject(int number, std::string body) {
    hand({Piece::Kind::Object, number, {}, std::move(body), 0, 0, 0});
}

void Document::writeStream(int number, std::string dictionary, std::string data, int level) {
    hand({Piece::Kind::Stream, number, std::move(dictionary), std::move(data), level, 0, 0});
}

void Document::finish(int catalog, int info) {
    // Goes around hand() and pushes whatever is pending, even a batch that is not full. The end is
    // the last piece of the last batch, so it is written after every object.
    pending_.push_back({Piece::Kind::End, reserved_, {}, {}, 0, catalog, info});
    queue_->push(std::exchange(pending_, {}));
    queue_->drain();
}

}  // namespace irx::pdf
