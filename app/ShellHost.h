#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Menus.h"
#include "app/Presses.h"
#include "practice/WrittenStroke.h"
#include "select/CellControl.h"

namespace ordelin {

// The icon of a message box; every box has an OK button only.
enum class MessageIcon { None, Exclamation };

// The size of the surface as the toolkit lays it out, in surface pixels.
struct AreaSize {
    int Width = 0;
    int Height = 0;
};

// All that the program needs from a window's toolkit: each front end (Qt,
// Win32, the browser) implements this and nothing of the program's logic.
// Texts and paths are UTF-8.
class ShellHost {
public:
    virtual ~ShellHost() = default;

    // The window caption: the learner's prompt and verdict.
    virtual void SetCaption(const std::string& text) = 0;
    // Starts playing the WAV file at `path` and returns at once. Called only
    // while sound is on.
    virtual void PlaySound(const std::string& path) = 0;
    // The surface image changed and should be shown now.
    virtual void RefreshSurface() = 0;

    // Enables or disables a menu of the menu bar, and an item. The menus and
    // items are those of app/Menus.h, built by the face in the tables' order
    // with their labels and check marks at start.
    virtual void EnableMenu(Menu menu, bool enabled) = 0;
    virtual void EnableItem(MenuItem item, bool enabled) = 0;
    // The check mark of an item. The commands move the marks themselves:
    // a toolkit that moves a mark on its own when an item is clicked must
    // put it back before it hands the click on.
    virtual bool IsChecked(MenuItem item) = 0;
    virtual void SetChecked(MenuItem item, bool checked) = 0;

    // A new, invisible copy of the template Panel(0) over the surface, whose
    // presses the window hands to Shell::PressCell with `index`.
    virtual std::unique_ptr<CellControl> CreateCell(std::int16_t index) = 0;

    // Whether `path` names an existing file (not a folder).
    virtual bool IsFile(const std::string& path) = 0;
    // A modal message box; returns when it is closed.
    virtual void ShowMessage(MessageIcon icon, const std::string& title, const std::string& text) = 0;
    // The stroke being written, from where it went down to where it is now
    // (surface pixels), drawn over the surface as a thin line in
    // colors::Trail; none once it is judged. Called on every move: a face
    // draws the line over the surface's image, never copying the image
    // itself for it.
    virtual void ShowTrail(const std::vector<PathPoint>& trail) { (void)trail; }

    // The size of the surface Picture1 as laid out in the window, in surface
    // pixels (400 x 400 at any scale of the screen).
    virtual AreaSize SurfaceArea() = 0;
};

}  // namespace ordelin
