#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>

#include "app/Shell.h"

class QAction;
class QMenu;

namespace ordelin {

class MessageBoxes;
class Panel;
class Picture1;
class SoundPlayer;

// The program's window: a fixed 400 x 400 surface below a menu bar of two
// menus. It owns the application (the Shell, which holds the whole state of
// the run) and is its host on Qt.
class Form1 : public QMainWindow, public ShellHost {
    Q_OBJECT
public:
    // `programFolder` is the folder of the executable (tests give another);
    // `messages` and `sounds` outlive the window.
    Form1(const QString& programFolder, MessageBoxes& messages, SoundPlayer& sounds);
    ~Form1() override;

    // The start-up: chooses the data set, opens the glyph font, builds the
    // index and shows the group cells. Returns false when the program must
    // end, after telling the user why; the window is then never shown.
    bool Load();

    Session& session() { return shell_.session(); }
    Picture1& picture() { return *Picture1_; }
    Navigation& navigation() { return shell_.navigation(); }
    // The cell widgets shown now, Panel(1) first, and the hidden template Panel(0).
    std::vector<Panel*> Cells() const;
    const Panel& CellTemplate() const { return *cellTemplate_; }

    // The menus and their items, built from the shell's menu tables; each
    // carries its name of the window's design as its object name.
    QMenu* MenuOf(Menu menu) const { return menus_[std::size_t(menu)]; }
    QAction* Item(MenuItem item) const { return items_[std::size_t(item)]; }

    // ShellHost: the menus as QMenus and QActions,
    void EnableMenu(Menu menu, bool enabled) override;
    void EnableItem(MenuItem item, bool enabled) override;
    bool IsChecked(MenuItem item) override;
    void SetChecked(MenuItem item, bool checked) override;
    // the title, the surface widget and its cell widgets,
    void SetCaption(const std::string& text) override;
    AreaSize SurfaceArea() override;
    void RefreshSurface() override;
    void ShowTrail(const std::vector<PathPoint>& trail) override;
    std::unique_ptr<CellControl> CreateCell(std::int16_t index) override;
    // and the rest of Qt's services.
    void ShowMessage(MessageIcon icon, const std::string& title, const std::string& text) override;
    void PlaySound(const std::string& path) override;
    bool IsFile(const std::string& path) override;

protected:
    // Every way of closing the window ends here: the data set file is closed.
    void closeEvent(QCloseEvent* event) override;
    // Centres the window once more when the window manager has framed it.
    bool event(QEvent* event) override;
    // A maximised or full-screen state that the window system applied is
    // taken back at once (see KeepNormalSize).
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateMenus();
    void SetMenuBarFont();
    void ConnectMenus();
    void CentreOnScreen();
    void SetIcon();
    QStringList GlyphFontFamilies();
    void WatchStateRequests();
    void KeepNormalSize(bool fixed);

    std::array<QMenu*, kMenus.size()> menus_{};
    std::array<QAction*, kMenuItems.size()> items_{};
    // The check marks as the shell last set them.
    std::array<bool, kMenuItems.size()> marks_{};
    Shell shell_;
    MessageBoxes& messages_;
    SoundPlayer& sounds_;
    QString programFolder_;
    // The glyph font in Qt's font database, registered for the first kanji
    // cells rather than at start-up.
    int cellFontId_ = -1;
    bool frameCentred_ = false;  // centred with the frame the window manager gave it
    QString cellFontPath_;  // the glyph font registered as cellFontId_
    std::optional<QStringList> cellFontFamilies_;
    Picture1* Picture1_;
    Panel* cellTemplate_;
    bool iconPending_ = true;
    bool watchingStates_ = false;
    bool sizeFixed_ = true;
    bool normalAsked_ = false;  // the normal state asked back, no answer yet
    int stateRequests_ = 0;     // maximised or full-screen states asked for
};

}  // namespace ordelin
