#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Shell.h"
#include "app/win32/Picture1.h"
#include "app/win32/Window.h"

namespace ordelin::win {

// The program's window on the Win32 API: a fixed 400 x 400 surface below a
// menu bar built from the shell's tables (app/Menus.h). It owns the
// application (the Shell, which holds the whole state of the run) and is its
// host on Win32, as the Qt window is on Qt.
//
// The program is aware of each monitor's scale (its manifest): at 125, 150
// or 200 % the surface is 500, 600 or 800 device pixels a side, drawn by
// Picture1, the cells and their captions are laid out at that scale, and
// the system draws the menus at it. Moved to a monitor of another scale,
// the window lays itself out again at that one. The cells follow the
// system's colours, and their changes, by the cells' contrast rule.
class Form1 : public ShellHost {
public:
    // `programFolder` is the folder of the executable, ending in a backslash.
    // Throws WindowError when the window, its surface or its menus cannot
    // be made.
    explicit Form1(std::wstring programFolder);
    ~Form1() override;
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // The start-up: chooses the data set, opens the glyph font, builds the
    // index and shows the group cells. Returns false when the program must
    // end, after telling the user why; the window is then never shown.
    bool Load();
    void Show();
    HWND Hwnd() const { return hwnd_.Get(); }
    Picture1& picture() { return *Picture1_; }
    Shell& shell() { return shell_; }

    // The command identifier of a menu item: its place in kMenuItems from
    // kFirstItemId on. Each menu stands at its place in kMenus in the bar.
    static constexpr UINT kFirstItemId = 100;
    static constexpr UINT IdOf(MenuItem item) { return kFirstItemId + UINT(item); }

    // ShellHost.
    void SetCaption(const std::string& text) override;
    void PlaySound(const std::string& path) override;
    void RefreshSurface() override;
    void ShowTrail(const std::vector<PathPoint>& trail) override;
    void EnableMenu(Menu menu, bool enabled) override;
    std::unique_ptr<CellControl> CreateCell(std::int16_t index) override;
    bool IsFile(const std::string& path) override;
    void EnableItem(MenuItem item, bool enabled) override;
    bool IsChecked(MenuItem item) override;
    void SetChecked(MenuItem item, bool checked) override;
    void ShowMessage(MessageIcon icon, const std::string& title, const std::string& text) override;
    AreaSize SurfaceArea() override;

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    void CreateMenus();
    void OnCommand(UINT id);
    // The family of the glyph font of the kanji set in use, which this
    // process alone then knows (the previous set's font is let go).
    std::wstring GlyphFamily();
    void RemoveGlyphFont();
    void FitClientArea();
    void ReadDoubleClickLimits();
    void CentreOnScreen();

    // The surface's window outlives the shell, whose cells are its children
    // and ask it to destroy them.
    std::unique_ptr<Picture1> Picture1_;
    Shell shell_;
    std::wstring programFolder_;
    ScopedWindow hwnd_;
    HMENU menuBar_ = nullptr;
    // The glyph font file added for the cells, and the family it gives.
    std::string cellFontPath_;
    std::wstring cellFontFamily_;
    bool cellFontAdded_ = false;
};

}  // namespace ordelin::win
