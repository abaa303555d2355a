#pragma once

#include <stdexcept>
#include <string>

namespace ordelin {

// A reason for a refusal, in the language of each program that shows it:
// English for the command-line tools, Japanese for the window, whose every
// other word is Japanese.
struct Wording {
    std::string english;
    std::string japanese;
};

// A name that reasons are made of ("the separator count"), in both languages.
struct Term {
    const char* english;
    const char* japanese;
};

// The reason that a file system call gave (errno), in both languages.
Wording SystemReason(int error);

// A file that the program reads and cannot use. Carries the file, the 1-based
// line (0 when the fault is not on one line) and the reason, so the message
// can be shown to the person who can mend the file. what() is
// "file:line: reason" in English; each kind of file says in its Japanese
// headline what could not be done with it.
class FileError : public std::runtime_error {
public:
    const std::string& File() const { return file_; }
    long Line() const { return line_; }
    const std::string& Reason() const { return reason_.english; }
    const std::string& JapaneseReason() const { return reason_.japanese; }

    // The message of the window: what failed, the file, the line and the
    // reason, in Japanese.
    std::string JapaneseMessage() const;

protected:
    FileError(const char* japaneseHeadline, std::string file, long line, Wording reason);

private:
    const char* japaneseHeadline_;
    std::string file_;
    long line_;
    Wording reason_;
};

}  // namespace ordelin
