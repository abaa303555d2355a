// The module's entry points, called by the page's script (ordelin.js) as
// Module._start() and so on. The page builds its menu bar from menuModel(),
// writes the files the start-up reads into the memory file system under
// /app/ first, and those of a menu item (filesOf) before it hands the item
// on; the shell then lives for the page's life.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <emscripten/emscripten.h>

#include "app/Shell.h"
#include "app/web/WebHost.h"
#include "data/DataSetTable.h"
#include "data/KanjiSets.h"

namespace {

using ordelin::kMenuItems;
using ordelin::web::kProgramFolder;

// `text` as a JSON string, quotes included.
std::string Json(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[(c >> 4) & 0xf];
            out += kHex[c & 0xf];
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string Json(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (const std::string& t : texts) out += (out.size() > 1 ? "," : "") + Json(t);
    return out + "]";
}

const char* KindName(ordelin::ItemKind kind) {
    switch (kind) {
    case ordelin::ItemKind::Option: return "option";
    case ordelin::ItemKind::Choice: return "choice";
    case ordelin::ItemKind::Command: break;
    }
    return "command";
}

// The menu tables and the window's texts, as the page builds its menu bar
// from them (see menuModel below).
std::string MenuModel() {
    namespace texts = ordelin::texts;
    std::string out = "{\"texts\":{\"windowTitle\":" + Json(texts::kWindowTitle) +
                      ",\"errorTitle\":" + Json(texts::kErrorTitle) + ",\"versionTitle\":" + Json(texts::kVersionTitle) +
                      "},\"menus\":[";
    for (const ordelin::MenuInfo& m : ordelin::kMenus) {
        if (&m != &ordelin::kMenus.front()) out += ',';
        out += "{\"name\":" + Json(m.Name) + ",\"label\":" + Json(m.Label) + ",\"enabledOn\":" +
               Json(m.EnabledOn == ordelin::MenuScreens::GroupScreen ? "groupScreen" : "selectionScreens") + "}";
    }
    out += "],\"items\":[";
    for (const ordelin::MenuItemInfo& i : kMenuItems) {
        if (&i != &kMenuItems.front()) out += ',';
        out += "{\"name\":" + Json(i.Name) + ",\"label\":" + Json(i.Label) +
               ",\"menu\":" + std::to_string(int(i.In)) + ",\"kind\":" + Json(KindName(i.Kind)) +
               ",\"checked\":" + (i.CheckedAtStart ? "true" : "false") + ",\"enabled\":" +
               Json(i.Enabled == ordelin::ItemEnabled::Always ? "always" : "filePresent") + "}";
    }
    return out + "]}";
}

// The text a const char* entry point returns, kept until its next call.
const char* Kept(std::string& slot, std::string text) {
    slot = std::move(text);
    return slot.c_str();
}

struct Page {
    ordelin::web::WebHost host;
    ordelin::Shell shell{host};
    Page() { host.ShowSurface(shell.session().surface); }
};

std::optional<Page>& ThePage() {
    static std::optional<Page> page;
    return page;
}

ordelin::Shell* TheShell() { return ThePage() ? &ThePage()->shell : nullptr; }

ordelin::PressKind KindOf(int secondOfDouble) {
    return secondOfDouble ? ordelin::PressKind::SecondOfDouble : ordelin::PressKind::Single;
}

}  // namespace

extern "C" {

// The start-up: 1 when the group cells show, 0 when a message has said why
// the program cannot run. Runs once.
EMSCRIPTEN_KEEPALIVE int start() {
    if (ThePage()) return 0;
    ThePage().emplace();
    return ThePage()->shell.Load(kProgramFolder) ? 1 : 0;
}

// A press with `button` (1 left, 2 right, 4 middle) at surface pixel (x, y),
// and on cell `index` of the grid shown. `secondOfDouble` is 1 for the second
// press of a double press.
EMSCRIPTEN_KEEPALIVE void pressSurface(int button, int x, int y, int secondOfDouble) {
    ordelin::Shell* shell = TheShell();
    if (!shell) return;
    shell->PressSurface(std::int16_t(button), x, y, KindOf(secondOfDouble));
}

EMSCRIPTEN_KEEPALIVE void pressCell(int index, int button, int secondOfDouble) {
    ordelin::Shell* shell = TheShell();
    if (!shell) return;
    shell->PressCell(std::int16_t(index), std::int16_t(button), KindOf(secondOfDouble));
}

// The menus and their items as JSON, in the tables' order (a menu and an
// item are numbered by their place there), with the window's texts:
//   {"texts": {"windowTitle", "errorTitle", "versionTitle"},
//    "menus": [{"name", "label", "enabledOn": "groupScreen" | "selectionScreens"}],
//    "items": [{"name", "label", "menu": its menu's number,
//               "kind": "command" | "option" | "choice", "checked": at start,
//               "enabled": "always" | "filePresent"}]}
EMSCRIPTEN_KEEPALIVE const char* menuModel() {
    static const std::string model = MenuModel();
    return model.c_str();
}

// The menu item numbered as kMenuItems.
EMSCRIPTEN_KEEPALIVE void click(int menuItem) {
    ordelin::Shell* shell = TheShell();
    if (!shell || menuItem < 0 || menuItem >= int(kMenuItems.size())) return;
    shell->Click(kMenuItems[std::size_t(menuItem)].Id);
}

// The names of the files in the program folder that clicking `menuItem` now
// would read, as a JSON array ("[]" for none), which the page fetches into
// /app/ first when they are not there.
EMSCRIPTEN_KEEPALIVE const char* filesOf(int menuItem) {
    static std::string kept;
    const ordelin::Shell* shell = TheShell();
    if (!shell || menuItem < 0 || menuItem >= int(kMenuItems.size())) return "[]";
    return Kept(kept, Json(shell->FilesOf(kMenuItems[std::size_t(menuItem)].Id)));
}

// The name of the glyph font of the kanji set in use in the program folder,
// in which the page shows the kanji cells; "" before the start-up.
EMSCRIPTEN_KEEPALIVE const char* glyphFontFile() {
    static std::string kept;
    const ordelin::Shell* shell = TheShell();
    const std::string folder = kProgramFolder;
    const std::string path = shell ? shell->GlyphFontPath() : std::string();
    return Kept(kept, path.compare(0, folder.size(), folder) == 0 ? path.substr(folder.size()) : path);
}

// The screen shown: 0 before the start-up, 1 groups, 2 kanji cells,
// 3 practice, 4 an attempt ended.
EMSCRIPTEN_KEEPALIVE int screen() {
    const ordelin::Shell* shell = TheShell();
    return shell ? int(shell->session().state.Screen) : 0;
}

// The surface's pixels, 0x00RRGGBB row by row, for the page's touch snap;
// null before the start-up.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* surfacePixels() {
    const ordelin::Shell* shell = TheShell();
    return shell ? shell->session().surface.Pixels().data() : nullptr;
}

// The names of the files in the program folder that the start-up reads, as
// a JSON array, which the page fetches into /app/ before it: the data set
// the start-up chooses among those the site holds, in the set every start
// begins with, and that set's glyph font.
EMSCRIPTEN_KEEPALIVE const char* startFiles() {
    static std::string kept;
    ordelin::web::WebHost host;
    return Kept(kept, Json(ordelin::StartFiles(host, kProgramFolder)));
}

}  // extern "C"
