#include "app/web/WebHost.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <emscripten/emscripten.h>

#include "app/web/WebCell.h"
#include "data/HeldFiles.h"
#include "practice/Color.h"
#include "practice/Surface.h"

// The page's side of the host: `Module.page`, the object that ordelin.js
// hands to the module when it instantiates it. Texts are UTF-8 in the
// module's memory; the menus and their items are numbered as kMenus and
// kMenuItems.
EM_JS(void, PageSetCaption, (const char* text), { Module.page.setCaption(UTF8ToString(text)); });
EM_JS(void, PagePlaySound, (const char* path), { Module.page.playSound(UTF8ToString(path)); });
// The canvas's RGBA bytes as a view on the module's memory, made anew at
// every call (memory growth moves the buffer); the page draws them before
// it returns and keeps no view.
EM_JS(void, PageDrawSurface, (const std::uint8_t* rgba, int width, int height), {
    Module.page.drawSurface(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
});
// Points of the trail as a view on the module's memory, X and Y of each
// (doubles), added to the line the page holds (after clearing it, with
// `fresh`), drawn before it returns; the view is not kept.
EM_JS(void, PageAddTrail, (const double* points, int count, int fresh), {
    Module.page.addTrail(HEAPF64.subarray(points >> 3, (points >> 3) + 2 * count), !!fresh);
});
EM_JS(void, PageClearTrail, (), { Module.page.clearTrail(); });
EM_JS(void, PageEnableMenu, (int menu, int enabled), { Module.page.enableMenu(menu, !!enabled); });
EM_JS(void, PageEnableItem, (int item, int enabled), { Module.page.enableItem(item, !!enabled); });
EM_JS(int, PageIsChecked, (int item), { return Module.page.isChecked(item) ? 1 : 0; });
EM_JS(void, PageSetChecked, (int item, int checked), { Module.page.setChecked(item, !!checked); });
EM_JS(int, PageSiteHolds, (const char* name), { return Module.page.siteHolds(UTF8ToString(name)) ? 1 : 0; });
EM_JS(void, PageShowMessage, (int exclamation, const char* title, const char* text), {
    Module.page.showMessage(!!exclamation, UTF8ToString(title), UTF8ToString(text));
});

namespace ordelin::web {

void WebHost::SetCaption(const std::string& text) { PageSetCaption(text.c_str()); }

void WebHost::PlaySound(const std::string& path) { PagePlaySound(path.c_str()); }

void WebHost::RefreshSurface() {
    if (!surface_) return;
    const std::vector<std::uint32_t>& pixels = surface_->Pixels();
    // The page's canvas is blank paper until the first surface with more on
    // it than White is drawn: a blank one (the start-up's, the cells') is
    // not converted nor drawn before then.
    if (canvasBlank_) {
        constexpr std::uint32_t kWhite = colors::White.Rgb();
        if (std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p == kWhite; })) return;
        canvasBlank_ = false;
    }
    rgba_.resize(pixels.size() * 4);
    std::uint8_t* out = rgba_.data();
    for (const std::uint32_t p : pixels) {
        *out++ = std::uint8_t(p >> 16);
        *out++ = std::uint8_t(p >> 8);
        *out++ = std::uint8_t(p);
        *out++ = 0xff;
    }
    PageDrawSurface(rgba_.data(), surface_->Width(), surface_->Height());
}

void WebHost::EnableMenu(Menu menu, bool enabled) { PageEnableMenu(int(menu), enabled); }

void WebHost::EnableItem(MenuItem item, bool enabled) { PageEnableItem(int(item), enabled); }

bool WebHost::IsChecked(MenuItem item) { return PageIsChecked(int(item)) != 0; }

void WebHost::SetChecked(MenuItem item, bool checked) { PageSetChecked(int(item), checked); }

std::unique_ptr<CellControl> WebHost::CreateCell(std::int16_t index) {
    return std::make_unique<WebCell>(nextCellId_++, index);
}

// The page hands over the files the start-up reads before it, and those of
// a command before handing the command on; a file of the site that it has
// not fetched yet is there too.
bool WebHost::IsFile(const std::string& path) {
    if (held_files::Find(path)) return true;
    const std::string folder = kProgramFolder;
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           PageSiteHolds(path.c_str() + folder.size()) != 0;
}

void WebHost::ShowMessage(MessageIcon icon, const std::string& title, const std::string& text) {
    PageShowMessage(icon == MessageIcon::Exclamation, title.c_str(), text.c_str());
}

void WebHost::ShowTrail(const std::vector<PathPoint>& trail) {
    static_assert(sizeof(PathPoint) == 2 * sizeof(double), "a trail's points are read as pairs of doubles");
    if (trail.empty()) {
        if (trailShown_ > 0) PageClearTrail();
        trailShown_ = 0;
        return;
    }
    // The shell's trail grows a point at a time; anything else is drawn anew.
    const bool grows = trailShown_ > 0 && trail.size() >= trailShown_ &&
                       trail[trailShown_ - 1].X == trailLast_.X && trail[trailShown_ - 1].Y == trailLast_.Y;
    const std::size_t from = grows ? trailShown_ : 0;
    if (from < trail.size()) PageAddTrail(&trail[from].X, int(trail.size() - from), grows ? 0 : 1);
    trailShown_ = trail.size();
    trailLast_ = trail.back();
}

AreaSize WebHost::SurfaceArea() { return {Surface::kDefaultSize, Surface::kDefaultSize}; }

}  // namespace ordelin::web
