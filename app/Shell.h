#pragma once

#include <memory>
#include <string>

#include "app/ShellHost.h"
#include "data/DataSetTable.h"

namespace ordelin {

class GlyphFont;
class Navigation;
class Session;

// The glyph font, in the program folder.
inline constexpr const char* kGlyphFontFile = "OrdelinKyokasho.ttf";

// The data-set item of a data set, and the data set of an item (None for the
// option and version items).
MenuItem ItemOf(DataSet set);
DataSet DataSetOf(MenuItem item);

// The application shell of either window: the start-up, the menu commands,
// the load of a kanji as the navigation asks for it, and the shutdown. It
// works on the window's session and navigation and reaches the toolkit only
// through its host, so that the Qt and the Win32 window run the same steps.
class Shell {
public:
    // `session`, `navigation` and `host` outlive the shell.
    Shell(Session& session, Navigation& navigation, ShellHost& host);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // The start-up, on the program folder `appFolder` (ending in the
    // platform's separator): the data-set items of the files present are
    // enabled and the chosen one checked, the glyph font opened, the options
    // read from their check marks, the index built and the group cells
    // shown. Returns false when the program must end, after a message box
    // has said why.
    bool Load(const std::string& appFolder);

    // The command of a menu item.
    void Click(MenuItem item);

    // Loads the kanji with RecordKey `key`; one that cannot be read or drawn
    // is reported, and the learner is back on the kanji cells.
    void LoadKanji(int key);

    // Every way of closing the window ends here: the data set file is closed.
    void Shutdown();

private:
    void CheckDataSetItem(DataSet set);
    void SwitchDataSet(DataSet set);
    // Inverts the check mark of an option item and returns it as it now stands.
    bool Toggle(MenuItem item);
    void ShowError(const std::string& text);

    Session& session_;
    Navigation& navigation_;
    ShellHost& host_;
    std::unique_ptr<GlyphFont> glyphFont_;
};

}  // namespace ordelin
