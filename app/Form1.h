#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>

#include "app/ShellHost.h"
#include "practice/Session.h"
#include "select/NavigationHost.h"

class QAction;
class QMenu;

namespace ordelin {

class MessageBoxes;
class Navigation;
class Panel;
class Picture1;
class Shell;
class SoundPlayer;

// The program's window: a fixed 400 x 400 surface below a menu bar of two
// menus. It owns the whole state of the run (the Session) and is the host of
// the judging, the navigation and the shell (start-up and menu commands).
class Form1 : public QMainWindow, public PracticeHost, public NavigationHost, public ShellHost {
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

    Session& session() { return session_; }
    Picture1& picture() { return *Picture1_; }
    Navigation& navigation() { return *navigation_; }
    // The cell widgets shown now, Panel(1) first, and the hidden template Panel(0).
    std::vector<Panel*> Cells() const;
    const Panel& CellTemplate() const { return *cellTemplate_; }

    // The menus and their items, under the names of the window's design.
    QMenu* mnu_OS = nullptr;
    QAction* mnu_winXP = nullptr;
    QAction* mnu_winME = nullptr;
    QAction* mnu_win2000 = nullptr;
    QMenu* mnu_Other = nullptr;
    QAction* mnu_Judge = nullptr;
    QAction* mnu_Sound = nullptr;
    QAction* mnu_Version = nullptr;

    // PracticeHost, NavigationHost and ShellHost.
    void HandleBackClick(std::int16_t button) override;
    void SetCaption(const std::string& text) override;
    void PlaySound(const std::string& path) override;
    void RefreshSurface() override;
    void EnableOsMenu(bool enabled) override;
    void EnableOtherMenu(bool enabled) override;
    void ClearSurface() override;
    void LoadKanji(int key) override;
    std::unique_ptr<CellControl> CreateCell(std::int16_t index) override;
    bool IsFile(const std::string& path) override;
    void EnableItem(MenuItem item, bool enabled) override;
    bool IsChecked(MenuItem item) override;
    void SetChecked(MenuItem item, bool checked) override;
    void ShowMessage(MessageIcon icon, const std::string& title, const std::string& text) override;
    AreaSize SurfaceArea() override;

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
    QAction* Action(MenuItem item) const;
    void CentreOnScreen();
    void SetIcon();
    QStringList GlyphFontFamilies();
    void WatchStateRequests();
    void KeepNormalSize(bool fixed);

    Session session_;
    MessageBoxes& messages_;
    SoundPlayer& sounds_;
    QString programFolder_;
    // The glyph font in Qt's font database, registered for the first kanji
    // cells rather than at start-up.
    int cellFontId_ = -1;
    bool frameCentred_ = false;  // centred with the frame the window manager gave it
    std::optional<QStringList> cellFontFamilies_;
    Picture1* Picture1_;
    Panel* cellTemplate_;
    std::unique_ptr<Navigation> navigation_;
    std::unique_ptr<Shell> shell_;
    bool iconPending_ = true;
    bool watchingStates_ = false;
    bool sizeFixed_ = true;
    bool normalAsked_ = false;  // the normal state asked back, no answer yet
    int stateRequests_ = 0;     // maximised or full-screen states asked for
};

}  // namespace ordelin
