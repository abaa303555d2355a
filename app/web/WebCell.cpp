#include "app/web/WebCell.h"

#include <emscripten/emscripten.h>

// The page's side of a cell (see WebHost.cpp): the button with number `id`.
EM_JS(void, PageCreateCell, (int id, int index), { Module.page.createCell(id, index); });
EM_JS(void, PageRemoveCell, (int id), { Module.page.removeCell(id); });
EM_JS(void, PagePlaceCell, (int id, int left, int top, int width, int height), {
    Module.page.placeCell(id, left, top, width, height);
});
EM_JS(void, PageSetCellText, (int id, const char* text), { Module.page.setCellText(id, UTF8ToString(text)); });
EM_JS(void, PageSetCellFont, (int id, int pixelHeight, int glyph), {
    Module.page.setCellFont(id, pixelHeight, !!glyph);
});
EM_JS(void, PageSetCellColor, (int id, int rgb), { Module.page.setCellColor(id, rgb); });
EM_JS(void, PageShowCell, (int id), { Module.page.showCell(id); });

namespace ordelin::web {

WebCell::WebCell(int id, std::int16_t index) : id_(id) { PageCreateCell(id_, index); }

WebCell::~WebCell() { PageRemoveCell(id_); }

void WebCell::Place(const CellSlot& slot) { PagePlaceCell(id_, slot.Left, slot.Top, slot.Width, slot.Height); }

void WebCell::SetText(const std::string& text) { PageSetCellText(id_, text.c_str()); }

void WebCell::SetCellFont(int pixelHeight, Face face) { PageSetCellFont(id_, pixelHeight, face == Face::Glyph); }

void WebCell::SetTextColor(Color color) { PageSetCellColor(id_, int(color.Rgb())); }

void WebCell::Show() { PageShowCell(id_); }

}  // namespace ordelin::web
