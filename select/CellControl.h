#pragma once

#include <cstdint>
#include <string>

#include "practice/Color.h"
#include "select/GridLayout.h"

namespace ordelin {

// One cell of the control array `Panel` as the toolkit shows it: a flat,
// single-bordered, centred label laid over the surface, made as an invisible
// copy of the hidden template Panel(0). Presses on it reach the navigation
// through the host (Navigation::PressCell with the cell's index).
//
// Destroying this object takes the cell down: the control is hidden at once
// and destroyed by the toolkit once any event it is handling has returned, so
// a cell may be removed inside its own press.
class CellControl {
public:
    virtual ~CellControl() = default;

    // Moves and sizes the cell, in surface pixels.
    virtual void Place(const CellSlot& slot) = 0;
    // The caption, UTF-8.
    virtual void SetText(const std::string& text) = 0;
    virtual void SetCentred() = 0;
    // A flat, one-pixel border all round.
    virtual void SetSingleBorder() = 0;
    // The cell font, bold, with a size in points equal to `pixelHeight` in
    // points, that is a pixel size of `pixelHeight` at any density. The kanji
    // cells take the glyph font (a serif for any character it lacks); the
    // group cells take the serif, as the glyph font has no digits.
    enum class Face { Serif, Glyph };
    virtual void SetCellFont(int pixelHeight, Face face) = 0;
    // The caption's colour. The border keeps the template's colour.
    virtual void SetTextColor(Color color) = 0;
    virtual void Show() = 0;
};

}  // namespace ordelin
