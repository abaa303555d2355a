#include "data/LineReader.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/DataSetError.h"
#include "data/OpenFile.h"

namespace ordelin {
namespace {
constexpr std::size_t kChunk = 1 << 16;

constexpr std::size_t kBlock = 64;
constexpr std::size_t kSpan = 4 * kBlock;

// Number of LF bytes in the `size` bytes at p (a multiple of 16, at most
// 4080). Skipping a record's body by count is the bulk of an index build, so
// this counts 16 bytes at a time and adds up the lanes once at the end.
template <std::size_t size>
std::size_t CountLineFeeds(const char* p) {
#if defined(__SSE2__)
    static_assert(size % 16 == 0 && size / 16 <= 255);
    const __m128i lf = _mm_set1_epi8('\n');
    __m128i matches = _mm_setzero_si128();  // each byte: minus the number of LFs in its lane
    for (std::size_t i = 0; i < size; i += 16)
        matches = _mm_add_epi8(matches, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), lf));
    const __m128i counts = _mm_sad_epu8(_mm_sub_epi8(_mm_setzero_si128(), matches), _mm_setzero_si128());
    return std::size_t(_mm_cvtsi128_si32(counts)) + std::size_t(_mm_extract_epi16(counts, 4));
#else
    std::size_t count = 0;
    for (std::size_t i = 0; i < size; ++i) count += p[i] == '\n';
    return count;
#endif
}
// The LF bytes among the kBlock bytes at p: bit i is set when byte i is LF.
std::uint64_t LineFeedMask(const char* p) {
    std::uint64_t mask = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    for (std::size_t i = 0; i < kBlock; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        mask |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)))) << i;
    }
#else
    for (std::size_t i = 0; i < kBlock; ++i) mask |= std::uint64_t(p[i] == '\n') << i;
#endif
    return mask;
}

// The first LF in [p, end), or nullptr. Data set lines are short, so a plain
// loop over the first bytes beats a library call; memchr takes long lines.
const char* FindLineFeed(const char* p, const char* end) {
    const char* stop = end - p > 64 ? p + 64 : end;
    for (; p < stop; ++p)
        if (*p == '\n') return p;
    return p < end ? static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p))) : nullptr;
}

constexpr Term kLoneCr = {"the line holds a CR that is not followed by LF", "行に LF の続かない CR があります"};
}  // namespace

LineReader::LineReader(std::string path) : path_(std::move(path)), buffer_(kChunk) {
    int error = 0;
    file_.reset(OpenForReading(path_, error));
    if (file_) return;
    // A folder opens on Linux and fails at the first read; Windows refuses to
    // open it at all. Either way it is a file that cannot be read.
    const Wording why = SystemReason(error);
    if (error == EISDIR)
        throw DataSetError(path_, 0, {"cannot read the file: " + why.english, "ファイルを読めません（" + why.japanese + "）"});
    throw DataSetError(path_, 0, {"cannot open the file: " + why.english, "ファイルを開けません（" + why.japanese + "）"});
}

// Moves the unconsumed bytes to the front and reads the next chunk of the
// file after them; false at the end of the file.
bool LineReader::Fill() {
    if (eof_) return false;
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    if (buffer_.size() - end_ < kChunk) buffer_.resize(end_ + kChunk);
    const std::size_t got = std::fread(buffer_.data() + end_, 1, kChunk, file_.get());
    end_ += got;
    if (got == 0) {
        if (std::ferror(file_.get())) {
            const Wording why = SystemReason(errno);
            Fail({"cannot read the file: " + why.english, "ファイルを読めません（" + why.japanese + "）"});
        }
        eof_ = true;
        return false;
    }
    return true;
}

bool LineReader::AtEnd() { return pos_ >= end_ && !Fill(); }

// The line ends at its first CR, which must be followed by LF; a CR or LF
// anywhere else is refused. One scan for either byte finds the end and checks
// the line at once.
std::string_view LineReader::ReadLine(const Term& what) {
    if (AtEnd()) FailAtEnd(what);
    ++line_;
    std::size_t scanned = pos_;
    for (;;) {
        const char* const data = buffer_.data();
        std::size_t at = scanned;
        while (at < end_ && data[at] != '\r' && data[at] != '\n') ++at;
        if (at - pos_ > kMaxLineBytes) Fail({"the line is longer than 1 MiB", "行が長すぎます（1048576 バイトを超えています）"});
        if (at + 1 < end_ || (at + 1 == end_ && data[at] == '\n')) {
            if (data[at] == '\n') Fail({"the line ends in LF alone; lines must end in CR LF", "行が LF だけで終わっています。行の終わりは CR LF です"});
            if (data[at + 1] != '\n') Fail({kLoneCr.english, kLoneCr.japanese});
            const std::string_view line(data + pos_, at - pos_);
            pos_ = at + 2;
            return line;  // a view of the buffer, valid until the next read
        }
        // The line, or its CR LF, runs on past the bytes read so far.
        scanned = at;
        const std::size_t consumed = pos_;
        if (!Fill()) {
            // The last line of the file may end without CR LF, but not in a CR alone.
            if (scanned < end_) Fail({kLoneCr.english, kLoneCr.japanese});
            const std::string_view line(buffer_.data() + pos_, end_ - pos_);
            pos_ = end_;
            return line;
        }
        scanned -= consumed;  // Fill() moved the unread bytes to the front
    }
}

std::string_view LineReader::PeekLine(std::size_t limit) {
    for (;;) {
        const char* const data = buffer_.data();
        std::size_t at = pos_;
        while (at < end_ && at - pos_ < limit && data[at] != '\r' && data[at] != '\n') ++at;
        if (at < end_ || at - pos_ >= limit || !Fill()) return {buffer_.data() + pos_, at - pos_};
    }
}

void LineReader::SkipLines(long count, const Term& what) {
    while (count > 0) {
        if (pos_ >= end_ && !Fill()) FailAtEnd(what);
        const char* data = buffer_.data();
        // Whole spans, then whole blocks, that end before the last line to
        // skip are counted in bulk; in the block where it ends, the LF that
        // ends it is picked out. Locals keep the loops in registers.
        std::size_t pos = pos_;
        long line = line_;
        while (end_ - pos >= kSpan) {
            const long feeds = long(CountLineFeeds<kSpan>(data + pos));
            if (feeds >= count) break;
            count -= feeds;
            line += feeds;
            pos += kSpan;
        }
        while (end_ - pos >= kBlock) {
            const long feeds = long(CountLineFeeds<kBlock>(data + pos));
            if (feeds >= count) {
                std::uint64_t mask = LineFeedMask(data + pos);
                for (long k = 1; k < count; ++k) mask &= mask - 1;  // drops the lowest LF
                pos += std::size_t(std::countr_zero(mask)) + 1;
                line += count;
                count = 0;
                break;
            }
            count -= feeds;
            line += feeds;
            pos += kBlock;
        }
        pos_ = pos;
        line_ = line;
        while (count > 0) {
            const char* lf = FindLineFeed(data + pos_, data + end_);
            if (!lf) break;
            pos_ = std::size_t(lf - data) + 1;
            ++line_;
            --count;
        }
        if (count == 0) break;
        const bool partLine = pos_ < end_;
        pos_ = end_;
        if (!Fill()) {
            if (!partLine) FailAtEnd(what);
            // An unterminated last line still counts as a line; when more
            // are wanted, the next round finds the end and names the line after it.
            ++line_;
            --count;
        }
    }
}

void LineReader::Fail(Wording reason) const { throw DataSetError(path_, line_, std::move(reason)); }
void LineReader::FailAt(long line, Wording reason) const { throw DataSetError(path_, line, std::move(reason)); }

// The line after the last one read, where `what` was expected.
void LineReader::FailAtEnd(const Term& what) const {
    FailAt(line_ + 1, {"the file ends where " + std::string(what.english) + " should be",
                       std::string(what.japanese) + "があるはずの所でファイルが終わっています"});
}

}  // namespace ordelin
