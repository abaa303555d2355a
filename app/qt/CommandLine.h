#pragma once

// The command line of ordelin: --help and --version are its only use. They
// are handled before any window, application object or instance lock exists.
// Qt's own options (-platform, -style, -reverse, ...) are passed over here and
// left to QApplication.

#include <optional>
#include <ostream>

#include "app/Program.h"

namespace ordelin {

// Returns nothing when the program should start its window (no arguments but
// Qt's own); otherwise prints what was asked (to out) or a short error and the
// help (to err) and returns the exit code: 0 after --help or --version, 2
// otherwise.
std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace ordelin
