// The module's entry points, called by the page's script (ordelin.js) as
// Module._start() and so on. The page builds its menu bar from menuModel(),
// hands over the files the start-up reads first (holdFile: the module has
// no file system; the files of its program folder are held in memory), the
// glyph font once the group cells show (they show digits alone; the font is
// read for the first kanji), and those of a menu item (filesOf) before it
// hands the item on; the shell then lives for the page's life.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <emscripten/emscripten.h>

#include "app/Shell.h"
#include "app/web/WebHost.h"
#include "data/DataSetTable.h"
#include "data/HeldFiles.h"
#include "data/KanjiSets.h"
#include "practice/Color.h"
#include "practice/Session.h"
#include "practice/Surface.h"
#include "select/GridLayout.h"

namespace {

using ordelin::kMenuItems;
using ordelin::web::kProgramFolder;

// The font family under which the page shows the kanji cells in the glyph
// font of the set every start begins with (another set's font takes this
// name followed by its file's).
constexpr const char* kGlyphFamily = "Ordelin Kyokasho";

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
    out += "],\"page\":{\"surfaceSide\":" + std::to_string(ordelin::Surface::kDefaultSize) +
           ",\"kanjiScreen\":" + std::to_string(int(ordelin::ScreenState::KanjiSelect)) +
           ",\"glyphFamily\":" + Json(kGlyphFamily) +
           ",\"trail\":" + std::to_string(ordelin::colors::Trail.Rgb()) + ",\"sounds\":" +
           Json(std::vector<std::string>{ordelin::kCorrectSound, ordelin::kMistakeSound}) + ",\"results\":[";
    // A kanji cell's result by its text colour, as the page names it to a
    // screen reader.
    static const char* const kResultNames[] = {"未回答", "正解", "間違い", "間違えた後に正解"};
    for (int status = 0; status < 4; ++status)
        out += std::string(status ? "," : "") + "{\"color\":" + std::to_string(ordelin::ResultColor(char('0' + status)).Rgb()) +
               ",\"name\":" + Json(kResultNames[status]) + "}";
    return out + "]}}";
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

// A pointer as the browser names it (PointerEvent.pointerType): 0 mouse,
// 1 touch, 2 pen; anything else is taken for a mouse.
ordelin::PointerKind PointerKindOf(int kind) {
    switch (kind) {
    case 1: return ordelin::PointerKind::Touch;
    case 2: return ordelin::PointerKind::Pen;
    default: return ordelin::PointerKind::Mouse;
    }
}

// The browser's numbers for the buttons (PointerEvent.button: 0 main,
// 1 middle, 2 secondary) as the shell's codes, which are also the bits of
// PointerEvent.buttons: 1 left, 2 right, 4 middle; 0 for any other button.
std::int16_t ButtonCode(int button) {
    switch (button) {
    case 0: return 1;
    case 1: return 4;
    case 2: return 2;
    default: return 0;
    }
}

// A millisecond time stamp (PointerEvent.timeStamp) on the shell's clock,
// which wraps round.
std::uint32_t Clock(double timeMs) {
    return std::uint32_t(std::int64_t(std::floor(timeMs)) & 0xffffffff);
}

// A pointer event as the shell reads it, from the browser's numbers (see
// pointerDown below); its button is the left one until told otherwise.
ordelin::PointerEvent EventOf(int kind, double id, double time, double x, double y, double dpr, double side) {
    ordelin::PointerEvent event;
    event.Kind = PointerKindOf(kind);
    event.Id = std::int64_t(id);
    event.TimeMs = Clock(time);
    event.X = x;
    event.Y = y;
    event.DevicePixelRatio = dpr;
    event.SurfaceSide = side;
    return event;
}

// The held file `name` of the program folder, or null.
const ordelin::held_files::Bytes* HeldInFolder(const char* name) {
    return ordelin::held_files::Find(kProgramFolder + std::string(name));
}

}  // namespace

extern "C" {

// The start-up: 1 when the group cells show, 0 when a message has said why
// the program cannot run. Runs once.
EMSCRIPTEN_KEEPALIVE int start() {
    if (ThePage()) return 0;
    ordelin::held_files::SetHeldOnly(true);
    ThePage().emplace();
    return ThePage()->shell.Load(kProgramFolder, ordelin::GlyphFontAt::FirstKanji) ? 1 : 0;
}

// The learner's pointer on the board, as the browser reports it (see
// Shell::PointerDown): `kind` as PointerKindOf, `id` PointerEvent.pointerId,
// `button` PointerEvent.button (the one pressed) and `buttons` the bits of
// those held with it (a press whose button is not held is a release, and
// is left out), `time` its time stamp in milliseconds, (x, y) in CSS pixels
// from the canvas's top-left corner, `dpr` window.devicePixelRatio, `side`
// the canvas's side as shown in CSS pixels, and `cell` the index of the
// cell pressed (-1 for the surface).
EMSCRIPTEN_KEEPALIVE void pointerDown(int kind, double id, int button, int buttons, double time, double x, double y,
                                      double dpr, double side, int cell) {
    ordelin::Shell* shell = TheShell();
    const std::int16_t code = ButtonCode(button);
    if (!shell || code == 0 || (buttons & code) == 0) return;
    ordelin::PointerEvent event = EventOf(kind, id, time, x, y, dpr, side);
    event.Button = code;
    shell->PointerDown(event, cell < 0 ? ordelin::Shell::kNoCell : std::int16_t(cell));
}

// A pointer held down moved to (x, y), wherever it is (the canvas holds the
// pointer it was pressed with), once for each point the browser coalesced
// into one event, in their order: the line of a stroke being written.
// `buttons` are the bits of the buttons held (PointerEvent.buttons).
EMSCRIPTEN_KEEPALIVE void pointerMove(int kind, double id, int buttons, double time, double x, double y, double dpr,
                                      double side) {
    ordelin::Shell* shell = TheShell();
    if (!shell) return;
    ordelin::PointerEvent event = EventOf(kind, id, time, x, y, dpr, side);
    event.Button = std::int16_t(buttons & 1 ? 1 : buttons & 2 ? 2 : buttons & 4 ? 4 : 0);
    shell->PointerMove(event);
}

// The pointer released (pointerup), wherever it is: `button` the one
// released, with the time and place of the release, which end a stroke
// being written and tell a press and hold.
EMSCRIPTEN_KEEPALIVE void pointerUp(int kind, double id, int button, double time, double x, double y, double dpr,
                                    double side) {
    ordelin::Shell* shell = TheShell();
    if (!shell) return;
    ordelin::PointerEvent event = EventOf(kind, id, time, x, y, dpr, side);
    if (const std::int16_t code = ButtonCode(button)) event.Button = code;
    shell->PointerUp(event);
}

// The pointer lost (pointercancel: the browser took it for a gesture, the
// pen left its range): a stroke being written is dropped, unjudged.
EMSCRIPTEN_KEEPALIVE void pointerCancel(int kind, double id, double time, double x, double y, double dpr,
                                        double side) {
    ordelin::Shell* shell = TheShell();
    if (!shell) return;
    shell->PointerCancel(EventOf(kind, id, time, x, y, dpr, side));
}

// 戻る, cell `index` chosen from the keyboard, and any other key or a menu
// opened: each ends a double press (Shell::PressBack and so on).
EMSCRIPTEN_KEEPALIVE void pressBack() {
    if (ordelin::Shell* shell = TheShell()) shell->PressBack();
}

EMSCRIPTEN_KEEPALIVE void pressCellFromKey(int index) {
    if (ordelin::Shell* shell = TheShell()) shell->PressCellFromKey(std::int16_t(index));
}

EMSCRIPTEN_KEEPALIVE void breakDoublePress() {
    if (ordelin::Shell* shell = TheShell()) shell->BreakDoublePress();
}

// The menus and their items as JSON, in the tables' order (a menu and an
// item are numbered by their place there), with the window's texts and what
// else the page needs to know of the program:
//   {"texts": {"windowTitle", "errorTitle", "versionTitle"},
//    "menus": [{"name", "label", "enabledOn": "groupScreen" | "selectionScreens"}],
//    "items": [{"name", "label", "menu": its menu's number,
//               "kind": "command" | "option" | "choice", "checked": at start,
//               "enabled": "always" | "filePresent"}],
//    "page": {"surfaceSide": the surface's side in surface pixels,
//             "kanjiScreen": the first screen (as screen()) that 戻る acts on,
//             "glyphFamily",
//             "trail": 0xRRGGBB, the line of a stroke being written,
//             "sounds": the sound files, fetched before the first is played,
//             "results": [{"color": 0xRRGGBB, "name"}] a kanji cell's results}}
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
// would read, as a JSON array ("[]" for none), which the page fetches and
// hands over first when the module does not hold them.
EMSCRIPTEN_KEEPALIVE const char* filesOf(int menuItem) {
    static std::string kept;
    const ordelin::Shell* shell = TheShell();
    if (!shell || menuItem < 0 || menuItem >= int(kMenuItems.size())) return "[]";
    return Kept(kept, Json(shell->FilesOf(kMenuItems[std::size_t(menuItem)].Id)));
}

// The name of the glyph font of the kanji set in use in the program folder,
// in which the page shows the kanji cells and which the page fetches after
// the start-up; "" before it.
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

// The names of the files in the program folder that the start-up reads, as
// a JSON array, which the page fetches and hands over before it: the data set
// the start-up chooses among those the site holds, in the set every start
// begins with (its glyph font comes after, see glyphFontFile).
EMSCRIPTEN_KEEPALIVE const char* startFiles() {
    static std::string kept;
    ordelin::web::WebHost host;
    return Kept(kept, Json(ordelin::StartFiles(host, kProgramFolder, ordelin::GlyphFontAt::FirstKanji)));
}

// Room for the `size` bytes of the file `name` of the program folder, which
// the page fills at once; 0 when the module holds the file already (or for
// a size below 0).
EMSCRIPTEN_KEEPALIVE unsigned char* holdFile(const char* name, int size) {
    if (size < 0) return nullptr;
    return ordelin::held_files::Hold(kProgramFolder + std::string(name), std::size_t(size));
}

// The size of the held file `name` of the program folder, -1 when the module
// does not hold it.
EMSCRIPTEN_KEEPALIVE int heldFileSize(const char* name) {
    const auto* held = HeldInFolder(name);
    return held ? int(held->Size) : -1;
}

// Where the bytes of the held file `name` of the program folder are
// (heldFileSize of them), 0 when the module does not hold it.
EMSCRIPTEN_KEEPALIVE const unsigned char* heldFile(const char* name) {
    const auto* held = HeldInFolder(name);
    return held ? held->Data : nullptr;
}

}  // extern "C"
