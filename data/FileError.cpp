#include "data/DataSetError.h"

#include <cerrno>
#include <cstring>

namespace ordelin {
namespace {
std::string Describe(const std::string& file, long line, const std::string& reason) {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason;
}
}  // namespace

// The errors that opening and reading a file meet in practice get words of
// their own; any other is given by its number, which the system's manual
// explains.
Wording SystemReason(int error) {
    const char* japanese = nullptr;
    switch (error) {
    case ENOENT: japanese = "ファイルがありません"; break;
    case EACCES:
    case EPERM: japanese = "読む権限がありません"; break;
    case EISDIR: japanese = "ファイルではなくフォルダーです"; break;
    case ENOTDIR: japanese = "途中のフォルダーがフォルダーではありません"; break;
    case EIO: japanese = "入出力のエラーです"; break;
    case ENAMETOOLONG: japanese = "パス（フォルダーとファイルの名前）が長すぎます"; break;
    case EBUSY: japanese = "ほかのプログラムがファイルを使っています"; break;
    default: break;
    }
    return {std::strerror(error), japanese ? japanese : "システムのエラー（番号 " + std::to_string(error) + "）"};
}

FileError::FileError(const char* japaneseHeadline, std::string file, long line, Wording reason)
    : std::runtime_error(Describe(file, line, reason.english)),
      japaneseHeadline_(japaneseHeadline),
      file_(std::move(file)),
      line_(line),
      reason_(std::move(reason)) {}

std::string FileError::JapaneseMessage() const {
    std::string text = std::string(japaneseHeadline_) + "\nファイル: " + file_ + "\n";
    if (line_ > 0) text += std::to_string(line_) + " 行目: ";
    return text + reason_.japanese;
}

DataSetError::DataSetError(std::string file, long line, Wording reason)
    : FileError("漢字データを読めません。", std::move(file), line, std::move(reason)) {}

}  // namespace ordelin
