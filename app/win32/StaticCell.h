#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "app/ShellHost.h"
#include "app/win32/Scoped.h"
#include "select/CellControl.h"

namespace ordelin::win {

class Picture1;

// A cell of the grids as a Win32 STATIC control, a child of Picture1: flat,
// with a one-pixel border (WS_BORDER, drawn in the cells' border colour), its
// caption centred both ways. Its window procedure is replaced by one that
// hands its presses to Picture1 with the cell's index.
// Its slot and font size are in surface pixels; the control is placed and
// its font made at the scale of Picture1, and again when that changes.
//
// Dropping this handle hides the control and drops its presses; the control
// is destroyed once the message being handled has returned, so a cell can be
// removed inside its own press. A cell whose control the system would not
// make is inert: it shows nothing and reports nothing.
class StaticCell : public CellControl {
public:
    // What Picture1 needs to colour the cell (WM_CTLCOLORSTATIC) and what the
    // control keeps until it is destroyed.
    struct Look {
        Picture1* Picture = nullptr;
        COLORREF TextColor = RGB(0, 0, 0);
        CellSlot Slot;
        int FontHeight = 0;  // surface pixels; 0 while no font is set
        std::wstring Family;
        ScopedFont Font;
        std::int16_t Index = 0;
        bool Pressable = true;  // false once the handle is dropped
        WNDPROC StaticProc = nullptr;
    };

    // The family of the glyph font, asked for whenever a cell takes it: the
    // font of the kanji set in use.
    using GlyphFace = std::function<std::wstring()>;

    // `serifFace` is the family for the group digits.
    StaticCell(Picture1& picture, std::int16_t index, GlyphFace glyphFace, std::wstring serifFace);
    ~StaticCell() override;

    // The control, or nullptr for an inert cell.
    HWND Hwnd() const { return hwnd_; }
    static Look* LookOf(HWND cell);
    // Places the control and makes its font again at its picture's scale.
    static void Rescale(HWND cell);

    void Place(const CellSlot& slot) override;
    void SetText(const std::string& text) override;
    void SetCentred() override;
    void SetSingleBorder() override;
    void SetCellFont(int pixelHeight, Face face) override;
    void SetTextColor(Color color) override;
    void Show() override;

private:
    static LRESULT CALLBACK CellProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static void PlaceControl(HWND cell, const Look& look);
    static void MakeFont(HWND cell, Look& look);

    // The control's look, gone with the control.
    Look* look() const { return LookOf(hwnd_); }

    Picture1& picture_;
    HWND hwnd_ = nullptr;
    GlyphFace glyphFace_;
    std::wstring serifFace_;
};

}  // namespace ordelin::win
