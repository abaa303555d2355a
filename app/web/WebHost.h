#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ShellHost.h"

namespace ordelin {
class Surface;
}

namespace ordelin::web {

// The program folder: the path under which the module holds the files the
// page hands over (data/HeldFiles.h).
inline constexpr const char* kProgramFolder = "/app/";

// The page as the shell's host: every call goes to the page's script
// (ordelin.js), which holds the caption, the menus and their check marks,
// the cells, the dialog and the sounds. The surface is the page's canvas,
// which the script draws straight from an RGBA copy of the surface's pixels
// that the host keeps in the module's memory (the bytes a canvas takes).
class WebHost : public ShellHost {
public:
    // The surface that RefreshSurface shows, set once the shell that owns it
    // exists; it outlives the host's calls.
    void ShowSurface(const Surface& surface) { surface_ = &surface; }

    void SetCaption(const std::string& text) override;
    void PlaySound(const std::string& path) override;
    void RefreshSurface() override;
    void EnableMenu(Menu menu, bool enabled) override;
    void EnableItem(MenuItem item, bool enabled) override;
    bool IsChecked(MenuItem item) override;
    void SetChecked(MenuItem item, bool checked) override;
    std::unique_ptr<CellControl> CreateCell(std::int16_t index) override;
    // A file of the program folder (/app/) is there when the module holds it
    // or when the site does: the page fetches a file the site holds only
    // once a command needs it (Shell::FilesOf).
    bool IsFile(const std::string& path) override;
    void ShowMessage(MessageIcon icon, const std::string& title, const std::string& text) override;
    // The line is drawn by the page on a canvas of its own over the surface:
    // as the stroke grows, only the points the page has not had yet go to
    // it, and it adds their segments to what it drew.
    void ShowTrail(const std::vector<PathPoint>& trail) override;
    AreaSize SurfaceArea() override;

private:
    const Surface* surface_ = nullptr;
    // Whether the canvas still shows the blank paper the page gave it.
    bool canvasBlank_ = true;
    // The surface as the canvas's bytes: R, G, B, 255 for each pixel.
    std::vector<std::uint8_t> rgba_;
    int nextCellId_ = 1;
    // How many points of the trail the page holds, and its last one.
    std::size_t trailShown_ = 0;
    PathPoint trailLast_;
};

}  // namespace ordelin::web
