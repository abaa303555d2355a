#pragma once

#include <array>
#include <cstddef>

#include "data/KanjiSets.h"

namespace ordelin {

// The window's menus and their items, once for every front end: each face
// builds its menu bar from these tables, in their order, and hands the
// clicks of an item to Shell::Click. A new menu or item is a row here and a
// case in the shell's commands; no face names one.

// The menus of the menu bar, under the names of the window's design.
enum class Menu { mnu_OS, mnu_Grade, mnu_Other };

// The screens on which a menu can be opened.
enum class MenuScreens {
    GroupScreen,       // the group cells only
    SelectionScreens,  // the group cells and the kanji cells
};

struct MenuInfo {
    Menu Id;
    const char* Name;   // the name of the window's design ("mnu_OS")
    const char* Label;  // UTF-8
    MenuScreens EnabledOn;
};

inline constexpr std::array<MenuInfo, 3> kMenus{{
    {Menu::mnu_OS, "mnu_OS", "使用OS", MenuScreens::GroupScreen},
    {Menu::mnu_Grade, "mnu_Grade", "学年", MenuScreens::GroupScreen},
    {Menu::mnu_Other, "mnu_Other", "その他", MenuScreens::SelectionScreens},
}};

// The items, in the order of the menus and of each menu.
enum class MenuItem {
    mnu_winXP,
    mnu_winME,
    mnu_win2000,
    mnu_SetCommon,
    mnu_SetGrade1,
    mnu_SetGrade2,
    mnu_SetGrade3,
    mnu_SetGrade4,
    mnu_SetGrade5,
    mnu_SetGrade6,
    mnu_SetChugaku1,
    mnu_SetChugaku2,
    mnu_Judge,
    mnu_Write,
    mnu_ShowRight,
    mnu_Sound,
    mnu_Version,
};

enum class ItemKind {
    Command,  // no check mark
    Option,   // a check mark of its own, inverted by a click
    Choice,   // one of its menu's items carries the check mark, the one in use
};

// Which items can be clicked.
enum class ItemEnabled {
    Always,
    FilePresent,  // a data set (or kanji set) whose files the program folder holds
};

struct MenuItemInfo {
    MenuItem Id;
    const char* Name;   // the name of the window's design ("mnu_winXP")
    const char* Label;  // UTF-8
    Menu In;
    ItemKind Kind;
    bool CheckedAtStart;  // before start-up has looked at the files
    ItemEnabled Enabled;
};

inline constexpr std::array<MenuItemInfo, 17> kMenuItems{{
    {MenuItem::mnu_winXP, "mnu_winXP", "XP", Menu::mnu_OS, ItemKind::Choice, true, ItemEnabled::FilePresent},
    {MenuItem::mnu_winME, "mnu_winME", "98/ME", Menu::mnu_OS, ItemKind::Choice, false, ItemEnabled::FilePresent},
    {MenuItem::mnu_win2000, "mnu_win2000", "2000", Menu::mnu_OS, ItemKind::Choice, false, ItemEnabled::FilePresent},
    {MenuItem::mnu_SetCommon, "mnu_SetCommon", kKanjiSets[0].Label, Menu::mnu_Grade, ItemKind::Choice, true,
     ItemEnabled::FilePresent},
    {MenuItem::mnu_SetGrade1, "mnu_SetGrade1", kKanjiSets[1].Label, Menu::mnu_Grade, ItemKind::Choice, false,
     ItemEnabled::FilePresent},
    {MenuItem::mnu_SetGrade2, "mnu_SetGrade2", kKanjiSets[2].Label, Menu::mnu_Grade, ItemKind::Choice, false,
     ItemEnabled::FilePresent},
    {MenuItem::mnu_SetGrade3, "mnu_SetGrade3", kKanjiSets[3].Label, Menu::mnu_Grade, ItemKind::Choice, false,
     ItemEnabled::FilePresent},
    {MenuItem::mnu_SetGrade4, "mnu_SetGrade4", kKanjiSets[4].Label, Menu::mnu_Grade, ItemKind::Choice, false,
     ItemEnabled::FilePresent},
    {MenuItem::mnu_SetGrade5, "mnu_SetGrade5", kKanjiSets[5].Label, Menu::mnu_Grade, ItemKind::Choice, false,
     ItemEnabled::FilePresent},
    {MenuItem::mnu_SetGrade6, "mnu_SetGrade6", kKanjiSets[6].Label, Menu::mnu_Grade, ItemKind::Choice, false,
     ItemEnabled::FilePresent},
    {MenuItem::mnu_SetChugaku1, "mnu_SetChugaku1", kKanjiSets[7].Label, Menu::mnu_Grade, ItemKind::Choice, false,
     ItemEnabled::FilePresent},
    {MenuItem::mnu_SetChugaku2, "mnu_SetChugaku2", kKanjiSets[8].Label, Menu::mnu_Grade, ItemKind::Choice, false,
     ItemEnabled::FilePresent},
    {MenuItem::mnu_Judge, "mnu_Judge", "書き始め判定を厳しくする", Menu::mnu_Other, ItemKind::Option, false,
     ItemEnabled::Always},
    {MenuItem::mnu_Write, "mnu_Write", "なぞって書く", Menu::mnu_Other, ItemKind::Option, false, ItemEnabled::Always},
    {MenuItem::mnu_ShowRight, "mnu_ShowRight", "間違えたら正しい画を見せる", Menu::mnu_Other, ItemKind::Option, false,
     ItemEnabled::Always},
    {MenuItem::mnu_Sound, "mnu_Sound", "効果音", Menu::mnu_Other, ItemKind::Option, true, ItemEnabled::Always},
    {MenuItem::mnu_Version, "mnu_Version", "バージョン情報", Menu::mnu_Other, ItemKind::Command, false,
     ItemEnabled::Always},
}};

constexpr const MenuInfo& InfoOf(Menu menu) { return kMenus[std::size_t(menu)]; }
constexpr const MenuItemInfo& InfoOf(MenuItem item) { return kMenuItems[std::size_t(item)]; }

// The menus and items are numbered as they stand in the tables.
constexpr bool TablesInOrder() {
    for (std::size_t i = 0; i < kMenus.size(); ++i)
        if (std::size_t(kMenus[i].Id) != i) return false;
    for (std::size_t i = 0; i < kMenuItems.size(); ++i) {
        if (std::size_t(kMenuItems[i].Id) != i) return false;
        if (i > 0 && kMenuItems[i].In < kMenuItems[i - 1].In) return false;
    }
    return true;
}
static_assert(TablesInOrder(), "the menu tables are numbered in their order, each menu's items together");

// The kanji set of a 学年 item; every set has one.
constexpr MenuItem ItemOf(KanjiSet set) { return MenuItem(std::size_t(MenuItem::mnu_SetCommon) + std::size_t(set)); }
static_assert(kKanjiSets.size() == std::size_t(MenuItem::mnu_SetChugaku2) - std::size_t(MenuItem::mnu_SetCommon) + 1,
              "one 学年 item per kanji set");

// Texts of the window that are not the learner's captions.
namespace texts {
inline constexpr const char* kWindowTitle = "Ordelin";
inline constexpr const char* kErrorTitle = "エラー";
inline constexpr const char* kVersionTitle = "バージョン情報";
inline constexpr const char* kNoDataSet = "漢字データがありません";
}  // namespace texts

}  // namespace ordelin
