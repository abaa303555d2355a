#include "app/win32/Form1.h"

#include <mmsystem.h>
// PracticeHost::PlaySound is the program's own; the W call is named in full.
#undef PlaySound

#include <array>

#include "app/Program.h"
#include "app/win32/StaticCell.h"
#include "app/win32/Text.h"
#include "data/OpenFile.h"

namespace ordelin::win {

namespace {

constexpr const wchar_t* kClassName = L"OrdelinForm1";
// The family stored in the glyph font file, under which the cells ask for it.
constexpr const wchar_t* kGlyphFontFamily = L"Ordelin Kyokasho";
// The group digits, which the glyph font does not have.
constexpr const wchar_t* kSerifFamily = L"Times New Roman";
// Fixed single border; close and minimise, no maximise.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kIconId = 1;

void RegisterClassOnce() {
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;  // replaced per window
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(kIconId));
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        wc.lpszClassName = kClassName;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
}

}  // namespace

Form1::Form1(std::wstring programFolder) : shell_(*this), programFolder_(std::move(programFolder)) {
    RegisterClassOnce();
    hwnd_ = CreateWindowExW(0, kClassName, L"Ordelin", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 400, 400, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Form1::WndProc));

    Picture1_ = std::make_unique<Picture1>(shell_.session().surface, hwnd_, [this](std::int16_t button, double x, double y) {
        shell_.PressSurface(button, x, y);
    });
    CreateMenus();
    FitClientArea();
}

Form1::~Form1() {
    if (hwnd_ && IsWindow(hwnd_)) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    if (cellFontAdded_)
        RemoveFontResourceExW((programFolder_ + Widen(kGlyphFontFile)).c_str(), FR_PRIVATE, nullptr);
}

void Form1::CreateMenus() {
    HMENU os = CreatePopupMenu();
    AppendMenuW(os, MF_STRING, mnu_winXP, L"XP");
    AppendMenuW(os, MF_STRING, mnu_winME, L"98/ME");
    AppendMenuW(os, MF_STRING, mnu_win2000, L"2000");
    HMENU other = CreatePopupMenu();
    AppendMenuW(other, MF_STRING, mnu_Judge, L"書き始め判定を厳しくする");
    AppendMenuW(other, MF_STRING, mnu_Sound, L"効果音");
    AppendMenuW(other, MF_STRING, mnu_Version, L"バージョン情報");
    menuBar_ = CreateMenu();
    AppendMenuW(menuBar_, MF_POPUP, reinterpret_cast<UINT_PTR>(os), L"使用OS");
    AppendMenuW(menuBar_, MF_POPUP, reinterpret_cast<UINT_PTR>(other), L"その他");
    SetMenu(hwnd_, menuBar_);  // the window owns and destroys the menus from here on
    SetChecked(MenuItem::mnu_winXP, true);
    SetChecked(MenuItem::mnu_Sound, true);
}

// The window is as large as the menu bar and the 400 x 400 surface. A menu
// bar that wraps onto a second line (large fonts) is only known once it is
// set, so the client area is measured and the difference made up.
void Form1::FitClientArea() {
    RECT r{0, 0, shell_.session().surface.Width(), shell_.session().surface.Height()};
    AdjustWindowRectEx(&r, kStyle, TRUE, 0);
    SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    GetClientRect(hwnd_, &client);
    const int dw = shell_.session().surface.Width() - client.right;
    const int dh = shell_.session().surface.Height() - client.bottom;
    if (dw != 0 || dh != 0)
        SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left + dw, r.bottom - r.top + dh, SWP_NOMOVE | SWP_NOZORDER);
}

void Form1::CentreOnScreen() {
    RECT work{}, window{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(hwnd_, &window);
    const int w = window.right - window.left, h = window.bottom - window.top;
    SetWindowPos(hwnd_, nullptr, work.left + (work.right - work.left - w) / 2, work.top + (work.bottom - work.top - h) / 2,
                 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

UINT Form1::IdOf(MenuItem item) {
    constexpr std::array<UINT, kMenuItems.size()> ids{mnu_winXP, mnu_winME, mnu_win2000,
                                                      mnu_Judge, mnu_Sound, mnu_Version};
    return ids[std::size_t(item)];
}

bool Form1::Load() {
    if (!shell_.Load(Narrow(programFolder_))) return false;
    // The kanji cells draw in the glyph font too, known to this process only.
    cellFontAdded_ = AddFontResourceExW((programFolder_ + Widen(kGlyphFontFile)).c_str(), FR_PRIVATE, nullptr) > 0;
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
    MessageBoxW(IsWindowVisible(hwnd_) ? hwnd_ : nullptr, Widen(text).c_str(), Widen(title).c_str(),
                MB_OK | (icon == MessageIcon::Exclamation ? MB_ICONEXCLAMATION : 0));
}

AreaSize Form1::SurfaceArea() {
    RECT area{};
    GetClientRect(Picture1_->Hwnd(), &area);
    return {int(area.right), int(area.bottom)};
}

void Form1::Show() {
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    UpdateWindow(hwnd_);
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
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

void Form1::OnCommand(UINT id) {
    for (const MenuItem item : kMenuItems)
        if (IdOf(item) == id) shell_.Click(item);
}

void Form1::SetCaption(const std::string& text) { SetWindowTextW(hwnd_, Widen(text).c_str()); }

// Asynchronous; a missing file is silent rather than the system's default sound.
void Form1::PlaySound(const std::string& path) {
    PlaySoundW(Widen(path).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

void Form1::RefreshSurface() { Picture1_->Refresh(); }

void Form1::EnableOsMenu(bool enabled) {
    EnableMenuItem(menuBar_, mnu_OS, MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
    DrawMenuBar(hwnd_);
}

void Form1::EnableOtherMenu(bool enabled) {
    EnableMenuItem(menuBar_, mnu_Other, MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
    DrawMenuBar(hwnd_);
}

std::unique_ptr<CellControl> Form1::CreateCell(std::int16_t index) {
    return std::make_unique<StaticCell>(
        *Picture1_, index, [this](std::int16_t i, std::int16_t button) { shell_.PressCell(i, button); },
        kGlyphFontFamily, kSerifFamily);
}

}  // namespace ordelin::win
