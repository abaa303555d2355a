// The module's entry points, called by the page's script (ordelin.js) as
// Module._start() and so on. The page writes the program's files into the
// memory file system under /app/ first; the shell then lives for the page's
// life.

#include <cstdint>
#include <optional>

#include <emscripten/emscripten.h>

#include "app/Shell.h"
#include "app/web/WebHost.h"
#include "data/DataSetTable.h"

namespace {

using ordelin::kMenuItems;

constexpr const char* kAppFolder = "/app/";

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
    return ThePage()->shell.Load(kAppFolder) ? 1 : 0;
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

// The menu item numbered as kMenuItems: 0 XP, 1 98/ME, 2 2000, 3 書き始め判定を
// 厳しくする, 4 効果音, 5 バージョン情報.
EMSCRIPTEN_KEEPALIVE void click(int menuItem) {
    ordelin::Shell* shell = TheShell();
    if (!shell || menuItem < 0 || menuItem >= int(kMenuItems.size())) return;
    shell->Click(kMenuItems[std::size_t(menuItem)]);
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

// The file name of data set `i`, which the page fetches when it is in the
// folder; null past the last.
EMSCRIPTEN_KEEPALIVE const char* dataSetFile(int i) {
    if (i < 0 || i >= int(ordelin::kDataSetFiles.size())) return nullptr;
    return ordelin::kDataSetFiles[std::size_t(i)].FileName;
}

}  // extern "C"
