#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataSetError.h"

namespace ordelin {

// Reads a data set file as whole lines ending in CR LF, counting them from 1.
// Memory stays bounded whatever the file holds: lines are read through a fixed
// buffer and a line longer than kMaxLineBytes is refused.
class LineReader {
public:
    static constexpr std::size_t kMaxLineBytes = 1 << 20;

    // Opens the file; throws DataSetError when it cannot be opened.
    explicit LineReader(std::string path);

    const std::string& Path() const { return path_; }
    // True when no byte is left.
    bool AtEnd();
    // Number of the last line read or skipped (0 before the first).
    long LineNumber() const { return line_; }

    // The next line without its CR LF. The last line of the file may lack the
    // CR LF. Throws DataSetError at the end of the file (naming `what` as the
    // line that was expected), on a line end other than CR LF or on an overlong
    // line. The view is of the reader's buffer: valid until the next call of
    // any of its functions.
    std::string_view ReadLine(const Term& what);

    // The first bytes of the next line, up to `limit` and without its line
    // end, left unread: a view that holds `limit` bytes may be of a longer
    // line. Valid until the next call of any of the reader's functions.
    std::string_view PeekLine(std::size_t limit);

    // Passes over `count` lines, each up to and including its LF. Throws
    // DataSetError, naming `what`, when the file ends first.
    void SkipLines(long count, const Term& what);

    // Throws DataSetError for the current line with the given reason.
    [[noreturn]] void Fail(Wording reason) const;
    [[noreturn]] void FailAt(long line, Wording reason) const;

private:
    bool Fill();
    [[noreturn]] void FailAtEnd(const Term& what) const;

    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::string path_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::vector<char> buffer_;  // bytes [pos_, end_) are read but not consumed
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    long line_ = 0;
    bool eof_ = false;
};

}  // namespace ordelin
