#include "app/qt/CommandLine.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace ordelin {

namespace {

constexpr const char* kHelp =
    "Usage: ordelin [--help | --version]\n"
    "\n"
    "Practise the stroke order of Japanese kanji. Without arguments Ordelin\n"
    "opens its window: choose a group, then a kanji, and click its strokes in\n"
    "writing order. The data set, font and sounds are read from the program's\n"
    "folder. The options of every Qt program (-platform, -style, -reverse, ...)\n"
    "are accepted too.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

// The options that QGuiApplication, QApplication and the X11 platform take
// from the command line themselves, without their leading dash. Qt also
// accepts them with two dashes.
constexpr std::array<std::string_view, 16> kQtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowtitle", "title", "qwindowicon", "icon", "session", "display", "name", "style",
    "stylesheet", "visual"};
constexpr std::array<std::string_view, 6> kQtFlags = {"reverse", "widgetcount", "nograb",
                                                       "dograb", "testability", "sync"};
// Options that Qt also takes as -name=value.
constexpr std::array<std::string_view, 3> kQtJoinedOptions = {"style=", "stylesheet=", "qmljsdebugger="};

// The name of a single- or double-dash option, or nothing for "--help"-style
// program options and plain words.
std::string_view QtName(std::string_view arg) {
    if (arg.size() < 2 || arg[0] != '-') return {};
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    return arg;
}

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsJoinedQtOption(std::string_view name) {
    return std::any_of(kQtJoinedOptions.begin(), kQtJoinedOptions.end(),
                       [name](std::string_view prefix) { return name.starts_with(prefix); });
}

int Refuse(std::ostream& err, std::string_view problem) {
    err << "ordelin: " << problem << "\n\n" << kHelp;
    return 2;
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // Qt's own options are left to QApplication; what remains is the
    // program's own command line.
    std::string_view own;
    int ownCount = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const std::string_view name = QtName(arg);
        if (arg != "--help" && arg != "--version") {
            if (Contains(kQtFlags, name) || IsJoinedQtOption(name)) continue;
            if (Contains(kQtOptionsWithValue, name)) {
                if (++i == argc) return Refuse(err, "option '" + std::string(arg) + "' needs a value");
                continue;
            }
        }
        if (ownCount++ == 0) own = arg;
    }
    if (ownCount == 0) return std::nullopt;
    if (ownCount > 1) return Refuse(err, "too many arguments");
    if (own == "--help") {
        out << kHelp;
        return 0;
    }
    if (own == "--version") {
        out << kVersionText << '\n';
        return 0;
    }
    return Refuse(err, "unknown argument '" + std::string(own) + "'");
}

}  // namespace ordelin
