#include "app/win32/Form1.h"

#include <mmsystem.h>
// PracticeHost::PlaySound is the program's own; the W call is named in full.
#undef PlaySound

#include <array>

#include "app/SurfaceScale.h"
#include "app/win32/FontFamily.h"
#include "app/win32/StaticCell.h"
#include "app/win32/Text.h"
#include "data/OpenFile.h"

namespace ordelin::win {

namespace {

constexpr const wchar_t* kClassName = L"OrdelinForm1";
// The group digits, which the glyph font does not have.
constexpr const wchar_t* kSerifFamily = L"Times New Roman";
// Fixed single border; close and minimise, no maximise.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kIconId = 1;
static_assert(Picture1::kNoCell == Shell::kNoCell);

}  // namespace

// Each part that cannot be made ends the construction with WindowError; the
// window made so far goes with hwnd_.
Form1::Form1(std::wstring programFolder) : shell_(*this), programFolder_(std::move(programFolder)) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterClassOnce(kClassName, 0, LoadIconW(instance, MAKEINTRESOURCEW(kIconId)), GetSysColorBrush(COLOR_WINDOW));
    hwnd_.Reset(CreateWindowOrThrow(0, kClassName, Widen(texts::kWindowTitle).c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 400, 400, nullptr));
    Attach(Hwnd(), this, &Form1::WndProc);

    Picture1_ = std::make_unique<Picture1>(
        shell_.session().surface, Hwnd(),
        Picture1::PointerHandlers{[this](const PointerEvent& e, std::int16_t cell) { shell_.PointerDown(e, cell); },
                                  [this](const PointerEvent& e) { shell_.PointerMove(e); },
                                  [this](const PointerEvent& e) { shell_.PointerUp(e); },
                                  [this](const PointerEvent& e) { shell_.PointerCancel(e); }});
    ReadDoubleClickLimits();
    CreateMenus();
    FitClientArea();
}

Form1::~Form1() {
    hwnd_.Reset();
    RemoveGlyphFont();
}

// The menu bar as the tables have it: each menu in kMenus' order, its items
// in kMenuItems' order with their labels, a check mark where they start
// with one (a round one for a choice) and the command identifier IdOf().
void Form1::CreateMenus() {
    std::array<HMENU, kMenus.size()> menus{};
    menuBar_ = CreateMenu();
    bool made = menuBar_ != nullptr;
    for (HMENU& menu : menus) made = made && (menu = CreatePopupMenu()) != nullptr;
    for (const MenuItemInfo& i : kMenuItems) {
        if (!made) break;
        const std::wstring label = Widen(i.Label);
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE | MIIM_STATE;
        item.fType = MFT_STRING | (i.Kind == ItemKind::Choice ? MFT_RADIOCHECK : 0);
        item.fState = i.CheckedAtStart ? MFS_CHECKED : MFS_UNCHECKED;
        item.wID = IdOf(i.Id);
        item.dwTypeData = const_cast<wchar_t*>(label.c_str());
        HMENU menu = menus[std::size_t(i.In)];
        made = InsertMenuItemW(menu, UINT(GetMenuItemCount(menu)), TRUE, &item);
    }
    for (const MenuInfo& m : kMenus) {
        if (!made) break;
        made = AppendMenuW(menuBar_, MF_POPUP, reinterpret_cast<UINT_PTR>(menus[std::size_t(m.Id)]),
                           Widen(m.Label).c_str());
    }
    if (!made) {
        const DWORD code = GetLastError();
        // The menus appended to the bar so far (the first ones) go with it.
        const int appended = menuBar_ ? GetMenuItemCount(menuBar_) : 0;
        for (std::size_t i = std::size_t(appended > 0 ? appended : 0); i < menus.size(); ++i)
            if (menus[i]) DestroyMenu(menus[i]);
        if (menuBar_) DestroyMenu(menuBar_);
        menuBar_ = nullptr;
        throw WindowError(L"Menu", code);
    }
    SetMenu(Hwnd(), menuBar_);  // the window owns and destroys the menus from here on
}

// The window is as large as the menu bar and the surface (400 x 400 surface
// pixels at the window's scale). A menu bar that wraps onto a second line
// (large fonts) is only known once it is set, and the frame's size at a
// monitor's own scale only once the window is there, so the client area is
// measured and the difference made up.
void Form1::FitClientArea() {
    const SIZE surface = Picture1_->DeviceSize();
    RECT r{0, 0, surface.cx, surface.cy};
    AdjustWindowRectEx(&r, kStyle, TRUE, 0);
    SetWindowPos(Hwnd(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(Hwnd(), &client);
    const int dw = surface.cx - client.right;
    const int dh = surface.cy - client.bottom;
    if (dw != 0 || dh != 0)
        SetWindowPos(Hwnd(), nullptr, 0, 0, r.right - r.left + dw, r.bottom - r.top + dh,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The system's double-click time, and its rectangle in the pixels of the
// system's scale (the primary monitor's at log-on, for a program aware of
// each monitor's), made device-independent.
void Form1::ReadDoubleClickLimits() {
    const double scale = DpiOf(nullptr) / double(USER_DEFAULT_SCREEN_DPI);
    shell_.SetDoubleClickLimits({GetDoubleClickTime(), GetSystemMetrics(SM_CXDOUBLECLK) / scale,
                                 GetSystemMetrics(SM_CYDOUBLECLK) / scale});
}

void Form1::CentreOnScreen() {
    RECT work{}, window{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(Hwnd(), &window);
    const int w = window.right - window.left, h = window.bottom - window.top;
    SetWindowPos(Hwnd(), nullptr, work.left + (work.right - work.left - w) / 2, work.top + (work.bottom - work.top - h) / 2,
                 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

bool Form1::Load() {
    if (!shell_.Load(Narrow(programFolder_))) return false;
    CentreOnScreen();
    return true;
}

// A file that is there but cannot be looked at (a path too long for the
// system, no permission) counts as present: opening it then says what is wrong.
bool Form1::IsFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WindowsFileName(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND && error != ERROR_INVALID_NAME;
    }
    return !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void Form1::EnableItem(MenuItem item, bool enabled) {
    EnableMenuItem(menuBar_, IdOf(item), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

bool Form1::IsChecked(MenuItem item) { return GetMenuState(menuBar_, IdOf(item), MF_BYCOMMAND) & MF_CHECKED; }

void Form1::SetChecked(MenuItem item, bool checked) {
    CheckMenuItem(menuBar_, IdOf(item), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// Owned by the window once it shows; before that (start-up) by no window.
void Form1::ShowMessage(MessageIcon icon, const std::string& title, const std::string& text) {
    MessageBoxW(IsWindowVisible(Hwnd()) ? Hwnd() : nullptr, Widen(text).c_str(), Widen(title).c_str(),
                MB_OK | (icon == MessageIcon::Exclamation ? MB_ICONEXCLAMATION : 0));
}

// In surface pixels: the surface pixel on the last device pixel, plus one.
AreaSize Form1::SurfaceArea() {
    RECT area{};
    GetClientRect(Picture1_->Hwnd(), &area);
    const double ratio = Picture1_->Ratio();
    return {SurfacePixelOn(area.right - 1, ratio, area.right) + 1, SurfacePixelOn(area.bottom - 1, ratio, area.bottom) + 1};
}

void Form1::Show() {
    ShowWindow(Hwnd(), SW_SHOWNORMAL);
    UpdateWindow(Hwnd());
}

LRESULT CALLBACK Form1::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Form1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self ? self->Handle(msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT Form1::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND:
        if (HIWORD(wp) == 0 && lp == 0) OnCommand(LOWORD(wp));  // a menu item
        return 0;
    // Every way of closing ends here: the close button, the system menu,
    // Alt+F4, and the end of the session when the user logs off.
    case WM_ENDSESSION:
        if (wp) shell_.Shutdown();
        return 0;
    case WM_DESTROY:
        shell_.Shutdown();
        PostQuitMessage(0);
        return 0;
    // Moved to a monitor of another scale: the surface and the cells at
    // that scale, in the frame that the system suggests, fitted again.
    case WM_DPICHANGED: {
        Picture1_->SetDpi(LOWORD(wp));
        const RECT& suggested = *reinterpret_cast<const RECT*>(lp);
        SetWindowPos(Hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        FitClientArea();
        return 0;
    }
    // Another colour scheme (high contrast, say): the cells' colours again.
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        Picture1_->UpdateColors();
        break;
    // The double-click time or rectangle may have changed (the mouse's
    // settings), as anything else.
    case WM_SETTINGCHANGE:
        ReadDoubleClickLimits();
        break;
    // A menu opened (from the bar, the system menu, the keyboard) or a key
    // pressed between two presses makes them two.
    case WM_ENTERMENULOOP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        shell_.BreakDoublePress();
        break;
    }
    return DefWindowProcW(Hwnd(), msg, wp, lp);
}

void Form1::OnCommand(UINT id) {
    if (id >= kFirstItemId && id - kFirstItemId < kMenuItems.size()) shell_.Click(MenuItem(id - kFirstItemId));
}

void Form1::SetCaption(const std::string& text) { SetWindowTextW(Hwnd(), Widen(text).c_str()); }

// Asynchronous; a missing file is silent rather than the system's default sound.
void Form1::PlaySound(const std::string& path) {
    PlaySoundW(Widen(path).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

void Form1::RefreshSurface() { Picture1_->Refresh(); }

void Form1::ShowTrail(const std::vector<PathPoint>& trail) { Picture1_->ShowTrail(trail); }

void Form1::EnableMenu(Menu menu, bool enabled) {
    EnableMenuItem(menuBar_, UINT(menu), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
    DrawMenuBar(Hwnd());
}

std::unique_ptr<CellControl> Form1::CreateCell(std::int16_t index) {
    return std::make_unique<StaticCell>(*Picture1_, index, [this] { return GlyphFamily(); }, kSerifFamily);
}

// Added when the set's first kanji cells take their font: by then the cells
// of the previous set, the only ones that drew in its font, are gone.
std::wstring Form1::GlyphFamily() {
    const std::string& path = shell_.GlyphFontPath();
    if (path != cellFontPath_) {
        RemoveGlyphFont();
        const std::wstring file = Widen(path);
        cellFontAdded_ = AddFontResourceExW(file.c_str(), FR_PRIVATE, nullptr) > 0;
        cellFontPath_ = path;
        cellFontFamily_ = FontFamilyOf(file);
    }
    return cellFontFamily_;
}

void Form1::RemoveGlyphFont() {
    if (cellFontAdded_) RemoveFontResourceExW(Widen(cellFontPath_).c_str(), FR_PRIVATE, nullptr);
    cellFontAdded_ = false;
    cellFontPath_.clear();
    cellFontFamily_.clear();
}

}  // namespace ordelin::win
