// The Win32 window's parts under Wine: what it does when the system will not
// make a window (start-up ends with WindowError, a cell is inert), its
// layout at another monitor scale, and its cells on changed system colours.
// Windows are refused on purpose by a CBT hook, as the system refuses them
// when it runs out of handles or desktop heap.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/win32/Form1.h"
#include "app/win32/StaticCell.h"
#include "app/win32/Window.h"
#include "practice/Surface.h"

namespace ordelin::win {
namespace {

// The folder of this test program, which the build fills with the program's
// files (data sets, glyph font), ending in a backslash.
std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), DWORD(path.size())));
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

// While it lives, the system refuses every window of class `refused` made on
// this thread.
class RefuseWindows {
public:
    explicit RefuseWindows(std::wstring refused) {
        refused_ = std::move(refused);
        hook_ = SetWindowsHookExW(WH_CBT, &Hook, nullptr, GetCurrentThreadId());
    }
    ~RefuseWindows() { UnhookWindowsHookEx(hook_); }
    RefuseWindows(const RefuseWindows&) = delete;
    RefuseWindows& operator=(const RefuseWindows&) = delete;
    bool Hooked() const { return hook_ != nullptr; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
        if (code == HCBT_CREATEWND) {
            wchar_t name[64] = {};
            const auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lp);
            if (IS_INTRESOURCE(create->lpcs->lpszClass))
                GetClassNameW(reinterpret_cast<HWND>(wp), name, 64);
            else
                lstrcpynW(name, create->lpcs->lpszClass, 64);
            if (lstrcmpiW(name, refused_.c_str()) == 0) return 1;  // refused
        }
        return CallNextHookEx(nullptr, code, wp, lp);
    }
    static inline std::wstring refused_;
    HHOOK hook_;
};

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// A window whose window, surface or menus cannot be made throws WindowError,
// which ends start-up with a message box, and leaves no window behind.
TEST(WindowFailures, StartUpEndsWithWindowError) {
    for (const wchar_t* refused : {L"OrdelinForm1", L"OrdelinPicture1"}) {
        SCOPED_TRACE(std::string(refused, refused + lstrlenW(refused)));
        RefuseWindows hook(refused);
        ASSERT_TRUE(hook.Hooked());
        try {
            Form1 window(ProgramFolder());
            ADD_FAILURE() << "the window was made";
        } catch (const WindowError& e) {
            EXPECT_NE(std::string(e.what()).find("ウィンドウを作れません"), std::string::npos) << e.what();
        }
        EXPECT_EQ(FindWindowW(L"OrdelinForm1", nullptr), nullptr) << "a window was left behind";
    }
}

TEST(WindowFailures, SurfaceWithoutParentThrows) {
    const Surface surface;
    try {
        Picture1 picture(surface, nullptr, [](std::int16_t, double, double, PressKind) {});
        ADD_FAILURE() << "a child window was made without a parent";
    } catch (const WindowError& e) {
        EXPECT_EQ(e.Code(), DWORD(ERROR_TLW_WITH_WSCHILD)) << e.what();
    }
}

TEST(WindowFailures, ClassRefusedThrows) {
    try {
        RegisterClassOnce(L"", 0, nullptr, nullptr);  // a class needs a name
        ADD_FAILURE() << "a class without a name was registered";
    } catch (const WindowError& e) {
        EXPECT_NE(e.Code(), 0u) << e.what();
    }
}

// Cells whose controls cannot be made are inert: the program starts, its
// grids and presses go on without them, and nothing is used of them.
TEST(WindowFailures, CellsThatCannotBeMadeAreInert) {
    Form1 window(ProgramFolder());
    {
        RefuseWindows hook(L"Static");
        ASSERT_TRUE(hook.Hooked());
        ASSERT_TRUE(window.Load());
        Navigation& navigation = window.shell().navigation();
        ASSERT_EQ(navigation.CellCount(), 7u);
        for (std::size_t i = 0; i < navigation.CellCount(); ++i)
            EXPECT_EQ(static_cast<StaticCell&>(navigation.Cell(i)).Hwnd(), nullptr);
        window.shell().PressCell(1, 1);  // group 1: its kanji cells, inert too
        EXPECT_EQ(window.shell().session().state.Screen, ScreenState::KanjiSelect);
        window.shell().PressSurface(2, 10, 10);  // back to the groups
        EXPECT_EQ(window.shell().session().state.Screen, ScreenState::GroupSelect);
        PumpMessages();
    }
    EXPECT_EQ(GetWindow(window.picture().Hwnd(), GW_CHILD), nullptr) << "a cell control exists";
}

RECT RectIn(HWND child, HWND parent) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Moved to a monitor at 150 % and back: the surface 600 device pixels a
// side, group cell 1 (200 x 100 surface pixels) 300 x 150 with a font of
// that height, the window fitted round them; the surface stays 400 x 400
// surface pixels for the program.
TEST(Scale, AMoveToAnotherScaleLaysTheWindowOutAgain) {
    Form1 window(ProgramFolder());
    ASSERT_TRUE(window.Load());
    const HWND picture = window.picture().Hwnd();
    for (const UINT dpi : {144u, 120u, 192u, 96u}) {
        SCOPED_TRACE(dpi);
        const double ratio = dpi / 96.0;
        RECT suggested{};
        GetWindowRect(window.Hwnd(), &suggested);
        SendMessageW(window.Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        PumpMessages();
        RECT client{};
        GetClientRect(window.Hwnd(), &client);
        EXPECT_EQ(client.right, LONG(400 * ratio));
        EXPECT_EQ(client.bottom, LONG(400 * ratio));
        GetClientRect(picture, &client);
        EXPECT_EQ(client.right, LONG(400 * ratio));
        const AreaSize area = window.SurfaceArea();
        EXPECT_EQ(area.Width, 400);
        EXPECT_EQ(area.Height, 400);

        const auto& cell1 = static_cast<StaticCell&>(window.shell().navigation().Cell(0));
        const RECT r = RectIn(cell1.Hwnd(), picture);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.right, LONG(200 * ratio));
        EXPECT_EQ(r.bottom, LONG(100 * ratio));
        const auto& cell7 = static_cast<StaticCell&>(window.shell().navigation().Cell(6));
        EXPECT_EQ(RectIn(cell7.Hwnd(), picture).top, LONG(300 * ratio));
        LOGFONTW font{};
        ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(cell1.Hwnd(), WM_GETFONT, 0, 0)), sizeof font, &font));
        EXPECT_EQ(font.lfHeight, -LONG(100 * ratio));
    }
}

// The system colours as a high-contrast scheme sets them, and back.
class SystemColors {
public:
    SystemColors(COLORREF window, COLORREF text)
        : saved_{GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)} {
        Set(window, text);
    }
    ~SystemColors() { Set(saved_[0], saved_[1]); }
    SystemColors(const SystemColors&) = delete;
    SystemColors& operator=(const SystemColors&) = delete;

private:
    static void Set(COLORREF window, COLORREF text) {
        const INT elements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT};
        const COLORREF values[] = {window, text};
        SetSysColors(2, elements, values);
        PumpMessages();
    }
    COLORREF saved_[2];
};

// A cell's background as its control paints it: what Picture1 answers to
// WM_CTLCOLORSTATIC.
COLORREF CellBackground(Form1& window) {
    const auto& cell = static_cast<StaticCell&>(window.shell().navigation().Cell(0));
    const HDC dc = CreateCompatibleDC(nullptr);
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(window.picture().Hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(cell.Hwnd())));
    const COLORREF background = GetBkColor(dc);
    DeleteDC(dc);
    LOGBRUSH fill{};
    GetObjectW(brush, sizeof fill, &fill);
    EXPECT_EQ(fill.lbColor, background) << "the brush and the text background differ";
    return background;
}

// High contrast switched on while the program runs: the cells turn White
// (Black captions would vanish on the black window colour), their border
// Black; switched off, they take the window colour again.
TEST(Colors, CellsFollowAChangeOfTheSystemColours) {
    Form1 window(ProgramFolder());
    ASSERT_TRUE(window.Load());
    {
        const SystemColors highContrast(RGB(0, 0, 0), RGB(255, 255, 255));
        EXPECT_EQ(window.picture().Colors().Background, colors::White);
        EXPECT_EQ(window.picture().Colors().Border, colors::Black);
        EXPECT_EQ(CellBackground(window), RGB(255, 255, 255));
    }
    {
        const SystemColors light(RGB(0xf0, 0xf0, 0xf0), RGB(0x20, 0x20, 0x20));
        EXPECT_EQ(window.picture().Colors().Background, (Color{0xf0, 0xf0, 0xf0}));
        EXPECT_EQ(window.picture().Colors().Border, (Color{0x20, 0x20, 0x20}));
        EXPECT_EQ(CellBackground(window), RGB(0xf0, 0xf0, 0xf0));
    }
}

}  // namespace
}  // namespace ordelin::win
