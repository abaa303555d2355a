#include "data/LineReader.h"

#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/DataSetError.h"

namespace ordelin {
namespace {
constexpr std::size_t kChunk = 1 << 16;

constexpr std::size_t kBlock = 64;

// Number of LF bytes in the kBlock bytes at p. Skipping a record's body by
// count is the bulk of an index build, so this counts 16 bytes at a time.
std::size_t CountLineFeeds(const char* p) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    __m128i matches = _mm_setzero_si128();  // each byte: minus the number of LFs in its lane
    for (std::size_t i = 0; i < kBlock; i += 16)
        matches = _mm_add_epi8(matches, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), lf));
    const __m128i counts = _mm_sad_epu8(_mm_sub_epi8(_mm_setzero_si128(), matches), _mm_setzero_si128());
    return std::size_t(_mm_cvtsi128_si32(counts)) + std::size_t(_mm_extract_epi16(counts, 4));
#else
    std::size_t count = 0;
    for (std::size_t i = 0; i < kBlock; ++i) count += p[i] == '\n';
    return count;
#endif
}
// The first LF in [p, end), or nullptr. Data set lines are short, so a plain
// loop over the first bytes beats a library call; memchr takes long lines.
const char* FindLineFeed(const char* p, const char* end) {
    const char* stop = end - p > 64 ? p + 64 : end;
    for (; p < stop; ++p)
        if (*p == '\n') return p;
    return p < end ? static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p))) : nullptr;
}
}  // namespace

LineReader::LineReader(std::string path) : path_(std::move(path)), buffer_(kChunk) {
    file_.reset(std::fopen(path_.c_str(), "rb"));
    if (!file_) throw DataSetError(path_, 0, std::string("cannot open the file: ") + std::strerror(errno));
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
        if (std::ferror(file_.get())) Fail(std::string("cannot read the file: ") + std::strerror(errno));
        eof_ = true;
        return false;
    }
    return true;
}

bool LineReader::AtEnd() { return pos_ >= end_ && !Fill(); }

std::string_view LineReader::ReadLine(std::string_view what) {
    if (AtEnd()) FailAt(line_ + 1, "the file ends where " + std::string(what) + " should be");
    ++line_;
    std::size_t scanned = pos_;
    for (;;) {
        const char* lf = FindLineFeed(buffer_.data() + scanned, buffer_.data() + end_);
        if (lf) {
            const std::size_t stop = std::size_t(lf - buffer_.data());
            if (stop == pos_ || buffer_[stop - 1] != '\r') Fail("the line ends in LF alone; lines must end in CR LF");
            line_text_.assign(buffer_.data() + pos_, stop - 1 - pos_);
            pos_ = stop + 1;
            break;
        }
        scanned = end_;
        if (scanned - pos_ > kMaxLineBytes) Fail("the line is longer than 1 MiB");
        const std::size_t consumed = pos_;
        if (!Fill()) {
            // The last line of the file may end without CR LF.
            line_text_.assign(buffer_.data() + pos_, end_ - pos_);
            pos_ = end_;
            break;
        }
        scanned -= consumed;  // Fill() moved the unread bytes to the front
    }
    if (line_text_.size() > kMaxLineBytes) Fail("the line is longer than 1 MiB");
    if (line_text_.find('\r') != std::string::npos) Fail("the line holds a CR that is not followed by LF");
    return line_text_;
}

void LineReader::SkipLines(long count, std::string_view what) {
    while (count > 0) {
        if (pos_ >= end_ && !Fill()) FailAt(line_ + 1, "the file ends where " + std::string(what) + " should be");
        const char* data = buffer_.data();
        // Whole blocks that end before the last line to skip are counted in bulk.
        while (end_ - pos_ >= kBlock) {
            const std::size_t feeds = CountLineFeeds(data + pos_);
            if (long(feeds) >= count) break;
            count -= long(feeds);
            line_ += long(feeds);
            pos_ += kBlock;
        }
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
            if (!partLine) FailAt(line_ + 1, "the file ends where " + std::string(what) + " should be");
            ++line_;  // an unterminated last line still counts as a line
            --count;
            if (count > 0) FailAt(line_ + 1, "the file ends where " + std::string(what) + " should be");
        }
    }
}

void LineReader::Fail(const std::string& reason) const { throw DataSetError(path_, line_, reason); }
void LineReader::FailAt(long line, const std::string& reason) const { throw DataSetError(path_, line, reason); }

}  // namespace ordelin
