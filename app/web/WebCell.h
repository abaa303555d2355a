#pragma once

#include <cstdint>

#include "select/CellControl.h"

namespace ordelin::web {

// A cell as the page shows it: a <button class="cell"> over the canvas,
// made, changed and removed by the page's script under the number `id`.
// Its place and font size are in surface pixels; the page scales them with
// the canvas. Presses on it come back through the page as pressCell(index).
class WebCell : public CellControl {
public:
    WebCell(int id, std::int16_t index);
    // The button leaves the page at once; the script no longer touches it
    // once the press that removed it has been handed on.
    ~WebCell() override;
    WebCell(const WebCell&) = delete;
    WebCell& operator=(const WebCell&) = delete;

    void Place(const CellSlot& slot) override;
    void SetText(const std::string& text) override;
    // Every cell is centred with a one-pixel border by the page's style.
    void SetCentred() override {}
    void SetSingleBorder() override {}
    void SetCellFont(int pixelHeight, Face face) override;
    void SetTextColor(Color color) override;
    void Show() override;

private:
    int id_;
};

}  // namespace ordelin::web
