#include "data/LineReader.h"

#include <cerrno>
#include <cstring>

#include "data/DataSetError.h"

namespace ordelin {
namespace {
constexpr std::size_t kChunk = 1 << 16;
}

LineReader::LineReader(std::string path) : path_(std::move(path)) {
    file_.reset(std::fopen(path_.c_str(), "rb"));
    if (!file_) throw DataSetError(path_, 0, std::string("cannot open the file: ") + std::strerror(errno));
}

// Appends the next chunk of the file to the buffer; false at end of file.
bool LineReader::Fill() {
    if (eof_) return false;
    if (pos_ > 0) {
        buffer_.erase(0, pos_);
        pos_ = 0;
    }
    const std::size_t old = buffer_.size();
    buffer_.resize(old + kChunk);
    const std::size_t got = std::fread(buffer_.data() + old, 1, kChunk, file_.get());
    buffer_.resize(old + got);
    if (got == 0) {
        if (std::ferror(file_.get())) Fail(std::string("cannot read the file: ") + std::strerror(errno));
        eof_ = true;
        return false;
    }
    return true;
}

bool LineReader::AtEnd() { return pos_ >= buffer_.size() && !Fill(); }

std::string_view LineReader::ReadLine(const std::string& what) {
    if (AtEnd()) FailAt(line_ + 1, "the file ends where " + what + " should be");
    ++line_;
    std::size_t scanned = pos_;
    for (;;) {
        const char* start = buffer_.data() + scanned;
        const void* lf = std::memchr(start, '\n', buffer_.size() - scanned);
        if (lf) {
            const std::size_t end = std::size_t(static_cast<const char*>(lf) - buffer_.data());
            if (end == pos_ || buffer_[end - 1] != '\r') Fail("the line ends in LF alone; lines must end in CR LF");
            line_text_.assign(buffer_, pos_, end - 1 - pos_);
            pos_ = end + 1;
            break;
        }
        scanned = buffer_.size();
        if (scanned - pos_ > kMaxLineBytes) Fail("the line is longer than 1 MiB");
        const std::size_t consumed = pos_;
        if (!Fill()) {
            // The last line of the file may end without CR LF.
            line_text_.assign(buffer_, pos_, buffer_.size() - pos_);
            pos_ = buffer_.size();
            break;
        }
        scanned -= consumed;  // Fill() moved the unread bytes to the front
    }
    if (line_text_.size() > kMaxLineBytes) Fail("the line is longer than 1 MiB");
    if (line_text_.find('\r') != std::string::npos) Fail("the line holds a CR that is not followed by LF");
    return line_text_;
}

void LineReader::SkipLines(long count, const std::string& what) {
    for (long i = 0; i < count; ++i) {
        for (;;) {
            if (pos_ >= buffer_.size() && !Fill()) FailAt(line_ + 1, "the file ends where " + what + " should be");
            const void* lf = std::memchr(buffer_.data() + pos_, '\n', buffer_.size() - pos_);
            if (lf) {
                pos_ = std::size_t(static_cast<const char*>(lf) - buffer_.data()) + 1;
                break;
            }
            pos_ = buffer_.size();
            // An unterminated last line still counts as a line.
            if (!Fill()) break;
        }
        ++line_;
    }
}

void LineReader::Fail(const std::string& reason) const { throw DataSetError(path_, line_, reason); }
void LineReader::FailAt(long line, const std::string& reason) const { throw DataSetError(path_, line, reason); }

}  // namespace ordelin
