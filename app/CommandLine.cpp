#include "app/CommandLine.h"

#include <string_view>

namespace ordelin {

namespace {

constexpr const char* kHelp =
    "Usage: ordelin [--help | --version]\n"
    "\n"
    "Practise the stroke order of Japanese kanji. Without arguments Ordelin\n"
    "opens its window: choose a group, then a kanji, and click its strokes in\n"
    "writing order. The data set, font and sounds are read from the program's\n"
    "folder.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

}  // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    if (argc <= 1) return std::nullopt;
    if (argc == 2) {
        const std::string_view arg = argv[1];
        if (arg == "--help") {
            out << kHelp;
            return 0;
        }
        if (arg == "--version") {
            out << kVersionText << '\n';
            return 0;
        }
        err << "ordelin: unknown argument '" << arg << "'\n\n";
    } else {
        err << "ordelin: too many arguments\n\n";
    }
    err << kHelp;
    return 2;
}

}  // namespace ordelin
