// The Win32 window's parts under Wine: what it does when the system will not
// make a window (start-up ends with WindowError, a cell is inert), its
// layout at another monitor scale, its cells on changed system colours, its
// menu bar as the shell's tables have it, the glyph font of each kanji set
// in the kanji cells, the presses of a mouse, a finger and a pen as the
// window's messages bring them, and the strokes they write (なぞって書く) with
// the trail drawn while they are written.
// Windows are refused on purpose by a CBT hook, as the system refuses them
// when it runs out of handles or desktop heap.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Menus.h"
#include "app/SurfaceScale.h"
#include "app/win32/FontFamily.h"
#include "app/win32/Form1.h"
#include "app/win32/StaticCell.h"
#include "app/win32/Text.h"
#include "app/win32/Window.h"
#include "practice/Color.h"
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
        Picture1 picture(surface, nullptr, {});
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

// --- The menu bar.

std::wstring MenuText(HMENU menu, UINT position) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return text;
}

// What the window's real menu bar holds, read back from the system: each
// menu at its place in kMenus with its label; each item at its place in
// kMenuItems among its menu's, with its label, the command identifier that
// the window hands to the shell, its check mark at start, a round mark for
// the choices. No menu and no item more.
TEST(Menus, TheMenuBarIsTheShellsTables) {
    Form1 window(ProgramFolder());
    const HMENU bar = GetMenu(window.Hwnd());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), int(kMenus.size()));
    std::size_t next = 0;  // the next row of kMenuItems
    for (UINT m = 0; m < kMenus.size(); ++m) {
        SCOPED_TRACE(kMenus[m].Name);
        EXPECT_EQ(MenuText(bar, m), Widen(kMenus[m].Label));
        const HMENU popup = GetSubMenu(bar, int(m));
        ASSERT_NE(popup, nullptr);
        const int count = GetMenuItemCount(popup);
        for (int k = 0; k < count; ++k, ++next) {
            ASSERT_LT(next, kMenuItems.size()) << "more items than the table has";
            const MenuItemInfo& row = kMenuItems[next];
            SCOPED_TRACE(row.Name);
            EXPECT_EQ(row.In, kMenus[m].Id);
            EXPECT_EQ(MenuText(popup, UINT(k)), Widen(row.Label));
            MENUITEMINFOW item{};
            item.cbSize = sizeof item;
            item.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE;
            ASSERT_TRUE(GetMenuItemInfoW(popup, UINT(k), TRUE, &item));
            EXPECT_EQ(item.wID, Form1::IdOf(row.Id));
            EXPECT_EQ((item.fState & MFS_CHECKED) != 0, row.CheckedAtStart);
            EXPECT_EQ((item.fType & MFT_RADIOCHECK) != 0, row.Kind == ItemKind::Choice);
        }
    }
    EXPECT_EQ(next, kMenuItems.size()) << "fewer items than the table has";
}

// The menus that can be opened on each screen: those of MenuScreens.
TEST(Menus, EachMenuOpensOnItsScreens) {
    Form1 window(ProgramFolder());
    ASSERT_TRUE(window.Load());
    const HMENU bar = GetMenu(window.Hwnd());
    const auto enabled = [&](const MenuInfo& m) {
        return !(GetMenuState(bar, UINT(m.Id), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED));
    };
    for (const MenuInfo& m : kMenus) EXPECT_TRUE(enabled(m)) << m.Name << " on the groups";
    window.shell().PressCell(1, 1);  // group 1: its kanji cells
    ASSERT_EQ(window.shell().session().state.Screen, ScreenState::KanjiSelect);
    for (const MenuInfo& m : kMenus)
        EXPECT_EQ(enabled(m), m.EnabledOn == MenuScreens::SelectionScreens) << m.Name << " on the kanji cells";
    window.shell().PressCell(1, 1);  // the first kanji
    ASSERT_EQ(window.shell().session().state.Screen, ScreenState::Practice);
    for (const MenuInfo& m : kMenus) EXPECT_FALSE(enabled(m)) << m.Name << " in practice";
    PumpMessages();
}

// --- The glyph font of the kanji set in use.

std::string ReadAll(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::wstring& path, const std::string& bytes) {
    std::ofstream(path.c_str(), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Every occurrence of `from` in the font's names (UTF-16 big-endian and
// 8-bit alike) made `to`, of the same length.
std::string Renamed(std::string font, const std::string& from, const std::string& to) {
    const auto utf16be = [](const std::string& ascii) {
        std::string out;
        for (const char c : ascii) out += {'\0', c};
        return out;
    };
    for (const auto& [f, t] : {std::pair{utf16be(from), utf16be(to)}, std::pair{from, to}})
        for (std::size_t at = font.find(f); at != std::string::npos; at = font.find(f, at + t.size()))
            font.replace(at, f.size(), t);
    return font;
}

// A program folder of its own: the common set (the shipped data set and
// glyph font) and a fake 4年 set, the same data set beside a copy of the
// glyph font whose family is "Ordelin Kyokash4".
class FolderWithGrade4 {
public:
    FolderWithGrade4() {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"ordelin-grade4-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        CreateDirectoryW(folder_.c_str(), nullptr);
        const std::string data = ReadAll(ProgramFolder() + L"KanjiDataXP.txt");
        const std::string font = ReadAll(ProgramFolder() + L"OrdelinKyokasho.ttf");
        WriteAll(folder_ + L"KanjiDataXP.txt", data);
        WriteAll(folder_ + L"OrdelinKyokasho.ttf", font);
        WriteAll(folder_ + L"KanjiDataXP-grade4.txt", data);
        WriteAll(folder_ + L"OrdelinKyokasho-grade4.ttf", Renamed(font, "Ordelin Kyokasho", "Ordelin Kyokash4"));
    }
    ~FolderWithGrade4() {
        for (const wchar_t* name : kFiles) DeleteFileW((folder_ + name).c_str());
        RemoveDirectoryW(folder_.c_str());
    }
    FolderWithGrade4(const FolderWithGrade4&) = delete;
    FolderWithGrade4& operator=(const FolderWithGrade4&) = delete;
    const std::wstring& Path() const { return folder_; }

private:
    static constexpr const wchar_t* kFiles[] = {L"KanjiDataXP.txt", L"OrdelinKyokasho.ttf", L"KanjiDataXP-grade4.txt",
                                                L"OrdelinKyokasho-grade4.ttf"};
    std::wstring folder_;
};

// The family that the font file names, read as GDI reads it; nothing from
// bytes that are no font or are cut short.
TEST(GlyphFont, TheFamilyIsReadFromTheFontFile) {
    const std::string font = ReadAll(ProgramFolder() + L"OrdelinKyokasho.ttf");
    ASSERT_GT(font.size(), 1000u);
    EXPECT_EQ(FontFamilyOf(ProgramFolder() + L"OrdelinKyokasho.ttf"), L"Ordelin Kyokasho");
    EXPECT_EQ(FontFamilyIn(Renamed(font, "Ordelin Kyokasho", "Ordelin Kyokash4")), L"Ordelin Kyokash4");
    const struct {
        const char* what;
        std::string bytes;
    } nothing[] = {{"empty", ""}, {"the first 100 bytes", font.substr(0, 100)}, {"text", "KanjiDataXP.txt"}};
    for (const auto& c : nothing) EXPECT_EQ(FontFamilyIn(c.bytes), L"") << c.what;
    EXPECT_EQ(FontFamilyOf(ProgramFolder() + L"no-such-font.ttf"), L"");
}

// The face that GDI gives the font of a cell: the family asked for when the
// font is known to the process, another one when it is not.
std::wstring FaceOfCell(const StaticCell& cell) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(cell.Hwnd(), WM_GETFONT, 0, 0));
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    DeleteDC(dc);
    return face;
}

// The 学年 items as the menu bar has them, clicked as the system reports a
// click: the kanji cells of each set show their captions in that set's
// glyph font, which GDI finds, and again in the common set's after the
// switch back.
TEST(GlyphFont, TheKanjiCellsShowTheFontOfTheSetInUse) {
    const FolderWithGrade4 folder;
    Form1 window(folder.Path());
    ASSERT_TRUE(window.Load());
    const HMENU grades = GetSubMenu(GetMenu(window.Hwnd()), int(Menu::mnu_Grade));
    const auto click = [&](MenuItem item) {
        int position = 0;
        for (const MenuItemInfo& i : kMenuItems)
            if (i.In == Menu::mnu_Grade && i.Id < item) ++position;
        SendMessageW(window.Hwnd(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(grades, position), 0), 0);
    };
    const struct {
        MenuItem item;
        KanjiSet set;
        const wchar_t* family;
    } steps[] = {
        {MenuItem::mnu_SetCommon, KanjiSet::Common, L"Ordelin Kyokasho"},
        {MenuItem::mnu_SetGrade4, KanjiSet::Grade4, L"Ordelin Kyokash4"},
        {MenuItem::mnu_SetCommon, KanjiSet::Common, L"Ordelin Kyokasho"},
    };
    EXPECT_FALSE(GetMenuState(grades, Form1::IdOf(MenuItem::mnu_SetGrade4), MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(grades, Form1::IdOf(MenuItem::mnu_SetGrade5), MF_BYCOMMAND) & MF_GRAYED)
        << "5年 has no files here";
    for (const auto& step : steps) {
        SCOPED_TRACE(InfoOf(step.item).Name);
        click(step.item);
        EXPECT_EQ(window.shell().KanjiSetInUse(), step.set);
        EXPECT_TRUE(GetMenuState(grades, Form1::IdOf(step.item), MF_BYCOMMAND) & MF_CHECKED);
        window.shell().PressCell(1, 1);  // group 1: its kanji cells
        ASSERT_EQ(window.shell().session().state.Screen, ScreenState::KanjiSelect);
        const auto& kanji = static_cast<StaticCell&>(window.shell().navigation().Cell(0));
        LOGFONTW font{};
        ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(kanji.Hwnd(), WM_GETFONT, 0, 0)), sizeof font, &font));
        EXPECT_STREQ(font.lfFaceName, step.family);
        EXPECT_EQ(FaceOfCell(kanji), step.family);
        window.shell().PressSurface(2, 10, 10);  // back to the groups
        ASSERT_EQ(window.shell().session().state.Screen, ScreenState::GroupSelect);
        PumpMessages();
    }
}


// --- Presses, as the system brings them: the mouse's button messages to
// the surface or a cell, and the WM_POINTER messages of fingers and pens.
// A sent message carries the time of the last one taken from the queue: one
// is taken just before each press, and the double-click time is made 5
// seconds, so that two presses in a row are always quick. Each case starts
// on 十 (group 1, kanji 1 of the practice data set: stroke 1 the bar through
// (100, 185), stroke 2 the upright through (200, 60)).

// Wine tells no finger from a mouse (its GetPointerType calls every pointer
// a mouse, and no WM_POINTER message comes from its X11 driver), so the
// pointers of these messages are told by their number: 1 and 2 fingers,
// 3 a pen, 4 what the system calls a mouse.
BOOL WINAPI PointerTypeOfTest(UINT32 id, POINTER_INPUT_TYPE* type) {
    switch (id) {
    case 1:
    case 2: *type = PT_TOUCH; return TRUE;
    case 3: *type = PT_PEN; return TRUE;
    case 4: *type = PT_MOUSE; return TRUE;
    default: return FALSE;
    }
}

// While it lives, the system's double-click time is 5 seconds.
class SlowDoubleClicks {
public:
    SlowDoubleClicks() : saved_(GetDoubleClickTime()) { SystemParametersInfoW(SPI_SETDOUBLECLICKTIME, 5000, nullptr, 0); }
    ~SlowDoubleClicks() { SystemParametersInfoW(SPI_SETDOUBLECLICKTIME, saved_, nullptr, 0); }
    SlowDoubleClicks(const SlowDoubleClicks&) = delete;
    SlowDoubleClicks& operator=(const SlowDoubleClicks&) = delete;

private:
    UINT saved_;
};

// The program folder with the practice data set as its only data set.
class PracticeFolder {
public:
    PracticeFolder() {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"ordelin-presses-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        CreateDirectoryW(folder_.c_str(), nullptr);
        WriteAll(folder_ + L"KanjiDataXP.txt", ReadAll(ProgramFolder() + L"practice.txt"));
        WriteAll(folder_ + L"OrdelinKyokasho.ttf", ReadAll(ProgramFolder() + L"OrdelinKyokasho.ttf"));
    }
    ~PracticeFolder() {
        DeleteFileW((folder_ + L"KanjiDataXP.txt").c_str());
        DeleteFileW((folder_ + L"OrdelinKyokasho.ttf").c_str());
        RemoveDirectoryW(folder_.c_str());
    }
    PracticeFolder(const PracticeFolder&) = delete;
    PracticeFolder& operator=(const PracticeFolder&) = delete;
    const std::wstring& Path() const { return folder_; }

private:
    std::wstring folder_;
};

std::string Caption(HWND window) {
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return Narrow(text);
}

// One press or release, or what may come between two presses.
struct Step {
    // Promoted: a left mouse press that the system made of a finger's.
    enum What { Mouse, RightMouse, Promoted, Down, BarrelDown, Up, Lost, Menu, Key } what;
    UINT32 pointer = 0;  // of a WM_POINTER message
    POINT at{};          // surface pixels
    int cell = 0;        // the kanji cell with this number, while it shows; 0 the surface
};

class Presses {
public:
    explicit Presses(Form1& window) : window_(window) {}

    // The window handed `step` as the system would.
    void Run(const Step& step) {
        const HWND picture = window_.picture().Hwnd();
        const double ratio = window_.picture().Ratio();
        HWND target = picture;
        if (step.cell > 0) {
            const auto& cell = static_cast<StaticCell&>(window_.shell().navigation().Cell(std::size_t(step.cell - 1)));
            target = cell.Hwnd();
        }
        POINT device{DeviceEdgeOf(step.at.x, ratio), DeviceEdgeOf(step.at.y, ratio)};
        // The time of the next sent message: now.
        MSG now;
        PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
        while (PeekMessageW(&now, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&now);
        switch (step.what) {
        case Step::Mouse:
        case Step::RightMouse:
        case Step::Promoted:
            MapWindowPoints(picture, target, &device, 1);
            // Windows' mark of a finger's press, read by GetMessageExtraInfo.
            if (step.what == Step::Promoted) SetMessageExtraInfo(LPARAM(0xFF515780));
            SendMessageW(target, step.what == Step::RightMouse ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, 0,
                         MAKELPARAM(device.x, device.y));
            SetMessageExtraInfo(0);
            break;
        case Step::Down:
        case Step::BarrelDown: {
            ClientToScreen(picture, &device);
            const WORD flags = POINTER_MESSAGE_FLAG_NEW | POINTER_MESSAGE_FLAG_INRANGE | POINTER_MESSAGE_FLAG_INCONTACT |
                               POINTER_MESSAGE_FLAG_FIRSTBUTTON |
                               (step.what == Step::BarrelDown ? POINTER_MESSAGE_FLAG_SECONDBUTTON : 0);
            downOn_[step.pointer] = target;
            SendMessageW(target, WM_POINTERDOWN, MAKEWPARAM(step.pointer, flags), MAKELPARAM(device.x, device.y));
            break;
        }
        case Step::Up:
            // To the window that the pointer went down on, which holds it
            // until then, as long as the window lives.
            if (IsWindow(downOn_[step.pointer]))
                SendMessageW(downOn_[step.pointer], WM_POINTERUP, MAKEWPARAM(step.pointer, POINTER_MESSAGE_FLAG_INRANGE), 0);
            break;
        case Step::Lost:
            SendMessageW(downOn_[step.pointer], WM_POINTERCAPTURECHANGED, MAKEWPARAM(step.pointer, 0), 0);
            break;
        case Step::Menu: OpenAndCloseMenu(); break;
        case Step::Key:
            SendMessageW(window_.Hwnd(), WM_KEYDOWN, VK_SHIFT, 1);
            SendMessageW(window_.Hwnd(), WM_KEYUP, VK_SHIFT, 0xC0000001);
            break;
        }
        PumpMessages();  // cells taken down are destroyed
    }

private:
    // The menu bar opened from the keyboard, as Alt does, and closed by
    // the system's EndMenu from inside its loop.
    void OpenAndCloseMenu() {
        const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, [](HWND, UINT, UINT_PTR id, DWORD) {
            EndMenu();
            KillTimer(nullptr, id);
        });
        SendMessageW(window_.Hwnd(), WM_SYSCOMMAND, SC_KEYMENU, 0);
        KillTimer(nullptr, timer);
    }

    Form1& window_;
    HWND downOn_[5] = {};
};

// The first White pixel above the bar of stroke 1 at x = 100: 1 pixel
// beside the stroke.
POINT BesideStroke1(const Surface& surface) {
    int y = 185;
    while (y > 0 && surface.GetPixel(100, y) != colors::White) --y;
    return {100, y};
}

// `steps` played on 十, then the screen and the caption they leave; back to
// the groups afterwards, every finger up, for the next case.
void ExpectPresses(Form1& window, const char* what, const std::vector<Step>& steps, ScreenState screen,
                   const char* caption) {
    SCOPED_TRACE(what);
    window.shell().PressCell(1, 1);  // group 1
    window.shell().PressCell(1, 1);  // 十
    ASSERT_EQ(window.shell().session().state.Screen, ScreenState::Practice);
    Presses presses(window);
    for (const Step& step : steps) presses.Run(step);
    EXPECT_EQ(window.shell().session().state.Screen, screen);
    EXPECT_EQ(Caption(window.Hwnd()), caption);
    // Back to the groups for the next case, every finger up.
    for (UINT32 pointer : {1u, 2u, 3u}) presses.Run({Step::Up, pointer});
    while (window.shell().session().state.Screen != ScreenState::GroupSelect)
        window.shell().PressSurface(2, -1, -1);
    window.shell().BreakDoublePress();
    PumpMessages();
}

TEST(Presses, MouseFingerAndPenOnTheSurfaceAndTheCells) {
    const SlowDoubleClicks slow;
    const PracticeFolder folder;
    Form1 window(folder.Path());
    ASSERT_TRUE(window.Load());
    window.picture().SetPointerTypeQuery(&PointerTypeOfTest);
    window.shell().PressCell(1, 1);
    window.shell().PressCell(1, 1);
    const POINT beside = BesideStroke1(window.shell().session().surface);
    ASSERT_LT(beside.y, 185);
    window.shell().PressSurface(2, -1, -1);
    // A pixel of 一's stroke, and the one right of it, inside kanji cell 2
    // (200 pixels from the surface's left edge).
    window.shell().PressCell(2, 1);
    POINT ink2{-1, -1};
    for (int y = 10; y < 190 && ink2.x < 0; ++y)
        for (int x = 210; x < 390 && ink2.x < 0; ++x)
            if (window.shell().session().surface.GetPixel(x, y) == colors::Black &&
                window.shell().session().surface.GetPixel(x + 1, y) == colors::Black)
                ink2 = {x, y};
    ASSERT_GE(ink2.x, 0) << "一 has no ink in kanji cell 2";
    const POINT ink2Near{ink2.x + 1, ink2.y};
    window.shell().PressSurface(2, -1, -1);
    window.shell().PressSurface(2, -1, -1);
    const POINT stroke1{100, 185}, stroke2{200, 60}, white{40, 40};
    const POINT stroke1Near{101, 185};  // 1 pixel from stroke1, on the bar
    const POINT stroke1Off{103, 185};   // 3 pixels from it
    const Step back{Step::RightMouse, 0, stroke1};  // 戻る: the kanji grid
    using S = ScreenState;
    const struct {
        const char* what;
        std::vector<Step> steps;
        S screen;
        const char* caption;
    } cases[] = {
        // A kanji cell pressed twice with the mouse over stroke 1: the first
        // press opens 十 and takes the cell away, the second comes to the
        // surface 1 pixel on, and they are one double press.
        {"a mouse's double press from a kanji cell onto stroke 1",
         {back, {Step::Mouse, 0, stroke1, 1}, {Step::Mouse, 0, stroke1Near}}, S::Practice, "次の画数 1"},
        {"a mouse's two presses 3 pixels apart are two (the system's rectangle is 4 wide)",
         {back, {Step::Mouse, 0, stroke1, 1}, {Step::Mouse, 0, stroke1Off}}, S::Practice, "次の画数 2"},
        {"a menu opened and closed between them makes them two",
         {back, {Step::Mouse, 0, stroke1, 1}, {Step::Menu}, {Step::Mouse, 0, stroke1Near}}, S::Practice,
         "次の画数 2"},
        // Kanji cell 2 (一) lies 200 pixels from the surface's left edge.
        {"a mouse's double press from kanji cell 2 onto 一's stroke",
         {back, {Step::Mouse, 0, ink2, 2}, {Step::Mouse, 0, ink2Near}}, S::Practice, "次の画数 1"},
        {"a key between them makes them two",
         {back, {Step::Mouse, 0, ink2, 2}, {Step::Key}, {Step::Mouse, 0, ink2Near}}, S::AttemptOver,
         "正解 総画数 1"},
        {"a finger's double tap from a kanji cell onto stroke 1",
         {back, {Step::Down, 1, stroke1, 1}, {Step::Up, 1}, {Step::Down, 1, stroke1Off}, {Step::Up, 1}},
         S::Practice, "次の画数 1"},
        {"a finger 1 pixel beside stroke 1 judges it", {{Step::Down, 1, beside}, {Step::Up, 1}}, S::Practice,
         "次の画数 2"},
        {"a pen there too", {{Step::Down, 3, beside}, {Step::Up, 3}}, S::Practice, "次の画数 2"},
        {"a mouse there judges nothing", {{Step::Mouse, 0, beside}}, S::Practice, "次の画数 1"},
        {"a pointer that the system calls a mouse is left to the mouse's messages",
         {{Step::Down, 4, stroke1}, {Step::Up, 4}}, S::Practice, "次の画数 1"},
        {"a second finger while one is down is not judged",
         {{Step::Down, 1, white}, {Step::Down, 2, stroke1}, {Step::Up, 2}}, S::Practice, "次の画数 1"},
        {"once the first is up, it is",
         {{Step::Down, 1, white}, {Step::Up, 1}, {Step::Down, 2, stroke1}, {Step::Up, 2}}, S::Practice,
         "次の画数 2"},
        {"a finger whose capture is lost is let go",
         {{Step::Down, 1, white}, {Step::Lost, 1}, {Step::Down, 2, stroke1}}, S::Practice, "次の画数 2"},
        // The cell goes at once; its window with the finger's release later.
        {"a finger still down on a kanji cell that it took away is let go",
         {back, {Step::Down, 1, {100, 100}, 1}, {Step::Down, 2, stroke1}}, S::Practice, "次の画数 2"},
        {"a pen's tip with its barrel button goes back", {{Step::BarrelDown, 3, stroke1}, {Step::Up, 3}},
         S::KanjiSelect, "Ordelin"},
        {"two strokes in order by finger", {{Step::Down, 1, stroke1}, {Step::Up, 1}, {Step::Down, 2, stroke2}}, S::AttemptOver,
         "正解 総画数 2"},
    };
    // At 100 % and at 150 % (the surface 600 device pixels a side, every
    // position 1.5 times as far from its corner).
    for (const UINT dpi : {96u, 144u}) {
        SCOPED_TRACE(dpi);
        RECT suggested{};
        GetWindowRect(window.Hwnd(), &suggested);
        SendMessageW(window.Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        PumpMessages();
        for (const auto& c : cases) ExpectPresses(window, c.what, c.steps, c.screen, c.caption);
    }
}

// A mouse press that the system makes of a finger's is not judged as well
// as the finger's (which Windows is not to make once the finger's pointer
// message is answered): in a window where no pointer message has come yet,
// as a system without them sends a finger's presses, it is judged.
TEST(Presses, AFingersPressIsNotJudgedTwice) {
    const SlowDoubleClicks slow;
    const PracticeFolder folder;
    Form1 window(folder.Path());
    ASSERT_TRUE(window.Load());
    window.picture().SetPointerTypeQuery(&PointerTypeOfTest);
    const POINT stroke1{100, 185};
    ExpectPresses(window, "before any pointer message", {{Step::Promoted, 0, stroke1}}, ScreenState::Practice,
                  "次の画数 2");
    ExpectPresses(window, "a finger's tap on a kanji cell and the mouse press made of it",
                  {{Step::RightMouse, 0, stroke1}, {Step::Down, 1, stroke1, 1}, {Step::Promoted, 0, stroke1}},
                  ScreenState::Practice, "次の画数 1");
}

// The system's double-click rectangle, read again when the mouse's settings
// change: made 8 pixels wide, presses 3 pixels apart pair; at 200 % a
// rectangle of 4 device-independent pixels holds presses 3 device pixels
// apart.
TEST(Presses, TheSystemsDoubleClickRectangle) {
    const SlowDoubleClicks slow;
    const PracticeFolder folder;
    Form1 window(folder.Path());
    ASSERT_TRUE(window.Load());
    const std::vector<Step> twoPresses{{Step::RightMouse, 0, {100, 185}},
                                       {Step::Mouse, 0, {100, 185}, 1},
                                       {Step::Mouse, 0, {103, 185}}};
    const int width = GetSystemMetrics(SM_CXDOUBLECLK);
    ASSERT_EQ(width, 4);
    ExpectPresses(window, "at 4 pixels", twoPresses, ScreenState::Practice, "次の画数 2");
    // Wine changes the setting without a word to the windows: the message
    // that Windows sends them is sent here.
    const auto setWidth = [&](int pixels) {
        ASSERT_TRUE(SystemParametersInfoW(SPI_SETDOUBLECLKWIDTH, UINT(pixels), nullptr, SPIF_SENDCHANGE));
        SendMessageW(window.Hwnd(), WM_SETTINGCHANGE, SPI_SETDOUBLECLKWIDTH, 0);
    };
    setWidth(8);

    ExpectPresses(window, "at 8 pixels", twoPresses, ScreenState::Practice, "次の画数 1");
    setWidth(width);
    ExpectPresses(window, "at 4 pixels again", twoPresses, ScreenState::Practice, "次の画数 2");

    RECT suggested{};
    GetWindowRect(window.Hwnd(), &suggested);
    SendMessageW(window.Hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    PumpMessages();
    const std::vector<Step> threeDevicePixels{{Step::RightMouse, 0, {100, 185}},
                                              {Step::Mouse, 0, {100, 185}, 1},
                                              {Step::Mouse, 0, {101, 185}}};
    ExpectPresses(window, "at 200 %", threeDevicePixels, ScreenState::Practice, "次の画数 1");
}

// The Tablet PC service's settings on the surface and on every cell: no
// press and hold, no flicks.
TEST(Presses, NoPressAndHoldOnTheBoard) {
    Form1 window(ProgramFolder());
    ASSERT_TRUE(window.Load());
    std::vector<HWND> board{window.picture().Hwnd()};
    for (std::size_t i = 0; i < window.shell().navigation().CellCount(); ++i)
        board.push_back(static_cast<StaticCell&>(window.shell().navigation().Cell(i)).Hwnd());
    for (const HWND w : board) {
        const auto flags = std::uintptr_t(GetPropW(w, L"MicrosoftTabletPenServiceProperty"));
        EXPECT_EQ(flags & 0x00010001, 0x00010001u) << "press and hold and flicks";
    }
}

// --- Written strokes, as the system brings them: なぞって書く checked from
// the real menu, then 十's strokes written along the line from each one's
// start to its end (the ends that the program works out when it loads a
// kanji) with the mouse's left button (its press, its moves and its release
// sent to the window that has the mouse's capture) or with a finger's or a
// pen's WM_POINTER messages.

// What Windows tells of a finger or a pen while the next message is handled
// (GetPointerInfo, GetPointerInfoHistory): when it was there and the moves
// coalesced into the message, oldest first, the message's own the last;
// nothing unless `known`, as Wine tells nothing.
struct PointerFrame {
    bool known = false;
    DWORD time = 0;
    std::vector<POINT> moves;  // screen pixels
};
PointerFrame frame;

BOOL WINAPI PointerInfoOfTest(UINT32 id, POINTER_INFO* info) {
    if (!frame.known) return FALSE;
    *info = {};
    info->pointerId = id;
    info->dwTime = frame.time;
    info->historyCount = UINT32(frame.moves.size());
    if (!frame.moves.empty()) info->ptPixelLocation = frame.moves.back();
    return TRUE;
}

BOOL WINAPI PointerHistoryOfTest(UINT32 id, UINT32* count, POINTER_INFO* history) {
    if (!frame.known) return FALSE;
    const std::size_t n = std::min<std::size_t>(*count, frame.moves.size());
    for (std::size_t i = 0; i < n; ++i) {  // the latest first
        history[i] = {};
        history[i].pointerId = id;
        history[i].dwTime = frame.time;
        history[i].ptPixelLocation = frame.moves[frame.moves.size() - 1 - i];
    }
    *count = UINT32(frame.moves.size());
    return TRUE;
}

// The point `t` of the way along stroke `stroke` of the kanji shown, from
// its start, moved `aside` pixels down (a bar) or right (an upright).
PathPoint Along(Form1& window, int stroke, double t, double aside = 0) {
    const RegionMap::Ends& ends = window.shell().session().Regions().EndsOf(stroke);
    EXPECT_TRUE(ends.Known) << "stroke " << stroke;
    const bool bar = std::abs(ends.End.X - ends.Start.X) > std::abs(ends.End.Y - ends.Start.Y);
    return {ends.Start.X + t * (ends.End.X - ends.Start.X) + (bar ? 0 : aside),
            ends.Start.Y + t * (ends.End.Y - ends.Start.Y) + (bar ? aside : 0)};
}

// What writes: the mouse's left button, a finger (pointer 1), a pen (3).
enum class Hand { Mouse, Finger, Pen };

// A stroke's messages, as the system sends them to the window.
class Writer {
public:
    Writer(Form1& window, Hand hand) : window_(window), hand_(hand) {}

    void Down(PathPoint at, DWORD time = 0) {
        const HWND picture = window_.picture().Hwnd();
        if (hand_ == Hand::Mouse) {
            SendMessageW(picture, WM_LBUTTONDOWN, MK_LBUTTON, Client(at));
            EXPECT_EQ(GetCapture(), picture) << "the surface has no capture of the mouse";
        } else {
            Pointer(WM_POINTERDOWN, POINTER_MESSAGE_FLAG_NEW | kInContact, at, time);
        }
    }
    void Move(PathPoint at) {
        if (hand_ == Hand::Mouse)
            SendMessageW(Captured(), WM_MOUSEMOVE, MK_LBUTTON, Client(at, Captured()));
        else
            Pointer(WM_POINTERUPDATE, kInContact, at);
    }
    // Moves that the system coalesced into one message, `at` its own.
    void Moves(const std::vector<PathPoint>& coalesced) {
        frame = {true, 0, {}};
        for (const PathPoint& p : coalesced) frame.moves.push_back(Screen(p));
        Pointer(WM_POINTERUPDATE, kInContact, coalesced.back());
        frame = {};
    }
    void Up(PathPoint at, DWORD time = 0) {
        if (hand_ == Hand::Mouse) {
            SendMessageW(Captured(), WM_LBUTTONUP, 0, Client(at, Captured()));
            EXPECT_EQ(GetCapture(), nullptr) << "the mouse's capture is kept";
        } else {
            Pointer(WM_POINTERUP, POINTER_MESSAGE_FLAG_INRANGE, at, time);
        }
    }
    // The right button pressed and let go where the mouse is.
    void RightClick(PathPoint at) {
        SendMessageW(Captured(), WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, Client(at, Captured()));
        SendMessageW(Captured(), WM_RBUTTONUP, MK_LBUTTON, Client(at, Captured()));
    }
    // The mouse's capture taken by another window, which the release then
    // goes to; a finger's or a pen's capture changed.
    void Lose(PathPoint at) {
        if (hand_ != Hand::Mouse) {
            SendMessageW(window_.picture().Hwnd(), WM_POINTERCAPTURECHANGED, MAKEWPARAM(Id(), 0), 0);
            return;
        }
        const HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        SetCapture(other);
        SendMessageW(other, WM_LBUTTONUP, 0, Client(at, other));
        ReleaseCapture();
        DestroyWindow(other);
    }

private:
    static constexpr WORD kInContact =
        POINTER_MESSAGE_FLAG_INRANGE | POINTER_MESSAGE_FLAG_INCONTACT | POINTER_MESSAGE_FLAG_FIRSTBUTTON;
    UINT32 Id() const { return hand_ == Hand::Pen ? 3 : 1; }
    HWND Captured() const { return GetCapture() ? GetCapture() : window_.picture().Hwnd(); }
    // The device pixel that shows surface pixel `at`, in the client pixels
    // of `to` (the surface by default) or of the screen.
    POINT Device(PathPoint at) const {
        const double ratio = window_.picture().Ratio();
        return {DeviceEdgeOf(int(std::lround(at.X)), ratio), DeviceEdgeOf(int(std::lround(at.Y)), ratio)};
    }
    LPARAM Client(PathPoint at, HWND to = nullptr) const {
        POINT p = Device(at);
        if (to) MapWindowPoints(window_.picture().Hwnd(), to, &p, 1);
        return MAKELPARAM(p.x, p.y);
    }
    POINT Screen(PathPoint at) const {
        POINT p = Device(at);
        ClientToScreen(window_.picture().Hwnd(), &p);
        return p;
    }
    void Pointer(UINT msg, WORD flags, PathPoint at, DWORD time = 0) {
        const POINT p = Screen(at);
        if (time != 0) frame = {true, time, {p}};
        SendMessageW(window_.picture().Hwnd(), msg, MAKEWPARAM(Id(), flags), MAKELPARAM(p.x, p.y));
        if (time != 0) frame = {};
    }

    Form1& window_;
    Hand hand_;
};

// The window on the practice data set, なぞって書く checked by its item.
class WritingWindow {
public:
    WritingWindow() : window_(folder_.Path()) {
        EXPECT_TRUE(window_.Load());
        window_.picture().SetPointerTypeQuery(&PointerTypeOfTest);
        window_.picture().SetPointerInfoQueries(&PointerInfoOfTest, &PointerHistoryOfTest);
        SendMessageW(window_.Hwnd(), WM_COMMAND, MAKEWPARAM(Form1::IdOf(MenuItem::mnu_Write), 0), 0);
        EXPECT_TRUE(window_.IsChecked(MenuItem::mnu_Write));
    }
    Form1& operator*() { return window_; }
    Form1* operator->() { return &window_; }
    void SetDpi(UINT dpi) {
        RECT suggested{};
        GetWindowRect(window_.Hwnd(), &suggested);
        SendMessageW(window_.Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        PumpMessages();
    }
    // 十 opened from group 1.
    void Open() {
        window_.shell().PressCell(1, 1);
        window_.shell().PressCell(1, 1);
        ASSERT_EQ(window_.shell().session().state.Screen, ScreenState::Practice);
        PumpMessages();
    }
    void Close() {
        while (window_.shell().session().state.Screen != ScreenState::GroupSelect)
            window_.shell().PressSurface(2, -1, -1);
        window_.shell().BreakDoublePress();
        PumpMessages();
    }

private:
    const PracticeFolder folder_;
    Form1 window_;
};

// Each stroke written as a learner may: whole, stopped halfway, off the ink
// on the way and back, with its capture lost on the way, with the right
// button clicked on the way, with its moves coalesced into one message (in
// order, or off the ink and back); and whether it is then judged, its ink
// Green.
TEST(Writing, TheMouseAFingerAndAPenWriteTheStrokes) {
    const SlowDoubleClicks slow;
    WritingWindow window;
    enum Way { Whole, Half, OffTheInk, Lost, RightClick, Coalesced, CoalescedOffTheInk };
    const struct {
        const char* what;
        Hand hand;
        std::vector<std::pair<Way, bool>> strokes;  // the way, and whether it is judged
        ScreenState screen;
        const char* caption;
    } cases[] = {
        {"the mouse writes 十", Hand::Mouse, {{Whole, true}, {Whole, true}}, ScreenState::AttemptOver, "正解 総画数 2"},
        {"a finger writes 十", Hand::Finger, {{Whole, true}, {Whole, true}}, ScreenState::AttemptOver, "正解 総画数 2"},
        {"a pen writes 十", Hand::Pen, {{Whole, true}, {Whole, true}}, ScreenState::AttemptOver, "正解 総画数 2"},
        {"the mouse stops halfway", Hand::Mouse, {{Half, false}}, ScreenState::Practice, "次の画数 1"},
        {"a finger stops halfway", Hand::Finger, {{Half, false}}, ScreenState::Practice, "次の画数 1"},
        {"the mouse leaves the ink and comes back", Hand::Mouse, {{OffTheInk, false}}, ScreenState::Practice,
         "次の画数 1"},
        {"a pen leaves the ink and comes back", Hand::Pen, {{OffTheInk, false}}, ScreenState::Practice, "次の画数 1"},
        {"the mouse's capture taken by another window", Hand::Mouse, {{Lost, false}}, ScreenState::Practice,
         "次の画数 1"},
        {"a pen's capture lost", Hand::Pen, {{Lost, false}}, ScreenState::Practice, "次の画数 1"},
        {"the right button clicked while the left writes", Hand::Mouse, {{RightClick, true}}, ScreenState::Practice,
         "次の画数 2"},
        {"a finger's moves coalesced into one message", Hand::Finger, {{Coalesced, true}}, ScreenState::Practice,
         "次の画数 2"},
        {"coalesced moves that leave the ink", Hand::Finger, {{CoalescedOffTheInk, false}}, ScreenState::Practice,
         "次の画数 1"},
    };
    for (const UINT dpi : {96u, 144u}) {
        SCOPED_TRACE(dpi);
        window.SetDpi(dpi);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            window.Open();
            Writer writer(*window, c.hand);
            int stroke = 0;
            for (const auto& [way, judged] : c.strokes) {
                ++stroke;
                const auto at = [&](double t, double aside = 0) { return Along(*window, stroke, t, aside); };
                writer.Down(at(0));
                switch (way) {
                case Coalesced: writer.Moves({at(0.25), at(0.5), at(0.75), at(1)}); break;
                case CoalescedOffTheInk: writer.Moves({at(0.25), at(0.5, 40), at(0.75), at(1)}); break;
                default:
                    for (int k = 1; k <= 10; ++k) {
                        if (way == Half && k > 5) break;
                        if (way == RightClick && k == 5) writer.RightClick(at(0.5));
                        writer.Move(at(k / 10.0, way == OffTheInk && k == 5 ? 40 : 0));
                    }
                }
                if (way == Lost)
                    writer.Lose(at(1));
                else
                    writer.Up(at(way == Half ? 0.5 : 1));
                // The stroke's first region (its centre line may run along
                // the edge of its ink).
                const KanjiRecord& record = window->shell().session().record;
                const RegionSeed seed = record.Region(record.FirstRegionOf(stroke));
                EXPECT_EQ(window->shell().session().surface.GetPixel(seed.X, seed.Y),
                          judged ? colors::Green : colors::Black)
                    << "stroke " << stroke;
            }
            EXPECT_EQ(window->shell().session().state.Screen, c.screen);
            EXPECT_EQ(Caption(window->Hwnd()), c.caption);
            window.Close();
        }
    }
}

// The client area of `hwnd` as it is on the screen, 0x00RRGGBB row by row.
std::vector<std::uint32_t> ScreenPixels(HWND hwnd, SIZE& size) {
    RECT client{};
    GetClientRect(hwnd, &client);
    size = {client.right, client.bottom};
    std::vector<std::uint32_t> pixels(std::size_t(size.cx) * std::size_t(size.cy));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC screen = GetDC(hwnd);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, size.cx, size.cy, screen, 0, 0, SRCCOPY);
    GdiFlush();
    if (bits) std::copy_n(static_cast<const std::uint32_t*>(bits), pixels.size(), pixels.begin());
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(hwnd, screen);
    for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

// The surface as the screen shows it, painted up to date, and how it shows
// surface pixels: the trail's pixels.
class Screen {
public:
    explicit Screen(Form1& window) : picture_(window.picture()) {
        UpdateWindow(picture_.Hwnd());
        pixels_ = ScreenPixels(picture_.Hwnd(), size_);
    }
    // The device pixel at the centre of those that show surface pixel `at`.
    POINT Centre(PathPoint at) const {
        const auto centre = [&](double p) {
            const int pixel = int(std::lround(p));
            return (DeviceEdgeOf(pixel, picture_.Ratio()) + DeviceEdgeOf(pixel + 1, picture_.Ratio()) - 1) / 2;
        };
        return {centre(at.X), centre(at.Y)};
    }
    bool Trail(POINT device) const { return At(device) == colors::Trail.Rgb(); }
    bool Trail(PathPoint at) const { return Trail(Centre(at)); }
    std::uint32_t At(POINT device) const { return pixels_[std::size_t(device.y) * std::size_t(size_.cx) + std::size_t(device.x)]; }
    // The trail's pixels in the column of `at`, and in the whole window.
    int TrailAcross(PathPoint at) const {
        int n = 0;
        for (LONG y = 0; y < size_.cy; ++y) n += Trail(POINT{Centre(at).x, y});
        return n;
    }
    long TrailPixels() const { return long(std::count(pixels_.begin(), pixels_.end(), colors::Trail.Rgb())); }

private:
    Picture1& picture_;
    SIZE size_{};
    std::vector<std::uint32_t> pixels_;
};

// The trail of stroke 1 as the mouse, a finger or a pen writes it: drawn up
// to where it is, about 3 device-independent pixels wide at the window's
// scale; a move repaints only the window's area round its new piece of
// line; the trail gone once the stroke comes up (halfway: nothing judged)
// or its capture is lost.
TEST(Writing, TheTrailShowsWhileAStrokeIsWritten) {
    const SlowDoubleClicks slow;
    WritingWindow window;
    window->Show();
    const HWND picture = window->picture().Hwnd();
    const struct {
        const char* what;
        Hand hand;
        bool lost;
    } cases[] = {
        {"the mouse", Hand::Mouse, false},
        {"a finger", Hand::Finger, false},
        {"the mouse, its capture taken", Hand::Mouse, true},
        {"a pen, its capture lost", Hand::Pen, true},
    };
    for (const UINT dpi : {96u, 144u}) {
        SCOPED_TRACE(dpi);
        window.SetDpi(dpi);
        const double ratio = dpi / 96.0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            window.Open();
            const auto at = [&](double t) { return Along(*window, 1, t); };
            Writer writer(*window, c.hand);
            writer.Down(at(0));
            for (int k = 1; k <= 5; ++k) writer.Move(at(k / 10.0));
            {
                const Screen screen(*window);
                EXPECT_TRUE(screen.Trail(at(0.25)));
                // A pixel more where the slightly sloping bar steps a row.
                EXPECT_GE(screen.TrailAcross(at(0.25)), std::lround(3 * ratio));
                EXPECT_LE(screen.TrailAcross(at(0.25)), std::lround(3 * ratio) + 1);
                EXPECT_FALSE(screen.Trail(at(0.75))) << "drawn ahead";
                const POINT from = screen.Centre(at(0.5)), to = screen.Centre(at(0.75));
                writer.Move(at(0.75));
                RECT update{};
                ASSERT_TRUE(GetUpdateRect(picture, &update, FALSE)) << "nothing to paint";
                const LONG reach = LONG(std::lround(3 * ratio)) + 3;
                EXPECT_GE(update.left, std::min(from.x, to.x) - reach);
                EXPECT_LE(update.right, std::max(from.x, to.x) + reach);
                EXPECT_GE(update.top, std::min(from.y, to.y) - reach);
                EXPECT_LE(update.bottom, std::max(from.y, to.y) + reach);
            }
            {
                const Screen screen(*window);
                EXPECT_TRUE(screen.Trail(at(0.25)));
                EXPECT_TRUE(screen.Trail(at(0.625))) << "the new piece is not drawn";
            }
            if (c.lost)
                writer.Lose(at(0.75));
            else
                writer.Up(at(0.75));
            const Screen screen(*window);
            EXPECT_EQ(screen.TrailPixels(), 0) << "the trail stays";
            const PathPoint quarter = at(0.25);
            EXPECT_EQ(screen.At(screen.Centre(quarter)),
                      window->shell().session().surface.GetPixel(int(quarter.X), int(quarter.Y))->Rgb());
            EXPECT_EQ(Caption(window->Hwnd()), "次の画数 1");
            window.Close();
        }
    }
}

// Moves that the system coalesced into one message are drawn in their
// order: a finger that went 40 pixels below the bar at its middle and back,
// drawn through there and not along the bar's middle.
TEST(Writing, CoalescedMovesAreDrawnInTheirOrder) {
    const SlowDoubleClicks slow;
    WritingWindow window;
    window->Show();
    window.Open();
    const auto at = [&](double t, double aside = 0) { return Along(*window, 1, t, aside); };
    Writer writer(*window, Hand::Finger);
    writer.Down(at(0));
    writer.Moves({at(0.25), at(0.5, 40), at(0.75), at(1)});
    const Screen screen(*window);
    EXPECT_TRUE(screen.Trail(at(0.5, 40)));
    EXPECT_TRUE(screen.Trail(at(0.125)));
    EXPECT_FALSE(screen.Trail(at(0.5)));
    writer.Up(at(1));
    window.Close();
}

// A finger or a pen held still on White for kHoldMs in practice goes back to
// the kanji cells, as a right press does, by the times that Windows gives
// its contact's press and release; lifted sooner, or away from where it
// went down, it does nothing.
TEST(Presses, AFingerHeldStillOnWhiteGoesBack) {
    const SlowDoubleClicks slow;
    const PracticeFolder folder;
    Form1 window(folder.Path());
    ASSERT_TRUE(window.Load());
    window.picture().SetPointerTypeQuery(&PointerTypeOfTest);
    window.picture().SetPointerInfoQueries(&PointerInfoOfTest, &PointerHistoryOfTest);
    const PathPoint white{40, 40};
    using S = ScreenState;
    const struct {
        const char* what;
        Hand hand;
        DWORD down, up;
        PathPoint upAt;
        S screen;
        const char* caption;
    } cases[] = {
        {"a finger held still", Hand::Finger, 1000, 1000 + kHoldMs, white, S::KanjiSelect, "Ordelin"},
        {"a pen held still", Hand::Pen, 1000, 1000 + kHoldMs, white, S::KanjiSelect, "Ordelin"},
        {"held while the clock wraps round", Hand::Finger, 0xFFFFFF00, 0xFFFFFF00 + kHoldMs, white, S::KanjiSelect,
         "Ordelin"},
        {"lifted a millisecond sooner", Hand::Finger, 1000, 999 + kHoldMs, white, S::Practice, "次の画数 1"},
        {"lifted 5 pixels away", Hand::Finger, 1000, 1000 + kHoldMs, {45, 40}, S::Practice, "次の画数 1"},
    };
    for (const UINT dpi : {96u, 144u}) {
        SCOPED_TRACE(dpi);
        RECT suggested{};
        GetWindowRect(window.Hwnd(), &suggested);
        SendMessageW(window.Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        PumpMessages();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            window.shell().PressCell(1, 1);
            window.shell().PressCell(1, 1);
            ASSERT_EQ(window.shell().session().state.Screen, S::Practice);
            Writer writer(window, c.hand);
            writer.Down(white, c.down);
            writer.Up(c.upAt, c.up);
            EXPECT_EQ(window.shell().session().state.Screen, c.screen);
            EXPECT_EQ(Caption(window.Hwnd()), c.caption);
            while (window.shell().session().state.Screen != S::GroupSelect) window.shell().PressSurface(2, -1, -1);
            window.shell().BreakDoublePress();
            PumpMessages();
        }
    }
}

}  // namespace
}  // namespace ordelin::win
