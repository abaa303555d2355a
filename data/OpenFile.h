#pragma once

#include <cstdio>
#include <string>

namespace ordelin {

// Opens the file at `path`, given in UTF-8, for reading its bytes. Returns
// null when it cannot be opened, with `error` set to the reason as an errno
// value: EISDIR for a folder, ENAMETOOLONG for a path the system refuses as
// too long. On Linux and in WebAssembly this is fopen, or a reading of the
// bytes of a held file (HeldFiles.h) (OpenFilePosix.cpp). On Windows
// (OpenFileWindows.cpp) the file is opened by its UTF-16 name, so that a path
// with any characters opens whatever the process's code page, and a path of
// MAX_PATH characters or more is opened with the \\?\ prefix, which needs
// neither the manifest's long-path awareness nor the system's setting for it.
std::FILE* OpenForReading(const std::string& path, int& error);

#ifdef _WIN32
// The UTF-16 name under which Windows opens `path` (UTF-8): as it is when
// short; absolute, with \\?\ (or \\?\UNC\ for a network path) before it when
// it has MAX_PATH characters or more.
std::wstring WindowsFileName(const std::string& path);
#endif

}  // namespace ordelin
