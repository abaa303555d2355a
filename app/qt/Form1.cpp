#include "app/qt/Form1.h"

#include <array>
#include <chrono>

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QGuiApplication>
#include <QMenu>
#include <QStyleHints>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "app/qt/AppFolder.h"
#include "app/qt/MessageBoxes.h"
#include "app/qt/Panel.h"
#include "app/qt/PanelCell.h"
#include "app/qt/Picture1.h"
#include "app/qt/SoundPlayer.h"

namespace ordelin {

namespace {

// How long a window system may take to apply a maximised or full-screen
// state that was asked for (it takes a few milliseconds).
constexpr std::chrono::milliseconds kStateAnswerTime{2000};

QString FromStd(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

Form1::Form1(const QString& programFolder, MessageBoxes& messages, SoundPlayer& sounds)
    : shell_(*this), messages_(messages), sounds_(sounds), programFolder_(programFolder) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(texts::kWindowTitle));
    // Fixed single border: close and minimise, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    Picture1_ = new Picture1(shell_.session().surface, this);
    setCentralWidget(Picture1_);
    connect(Picture1_, &Picture1::pointerDown, this,
            [this](const PointerEvent& event, std::int16_t cell) { shell_.PointerDown(event, cell); });
    connect(Picture1_, &Picture1::pointerMove, this, [this](const PointerEvent& event) { shell_.PointerMove(event); });
    connect(Picture1_, &Picture1::pointerUp, this, [this](const PointerEvent& event) { shell_.PointerUp(event); });
    connect(Picture1_, &Picture1::pointerCancel, this,
            [this](const PointerEvent& event) { shell_.PointerCancel(event); });
    cellTemplate_ = new Panel(Picture1_);
    cellTemplate_->setObjectName(QStringLiteral("Panel(0)"));

    CreateMenus();
    ConnectMenus();
    // The system's double-click time and distance (Qt pairs a mouse's
    // presses within the distance either way).
    const QStyleHints* hints = QGuiApplication::styleHints();
    const double side = 2.0 * hints->mouseDoubleClickDistance() + 1;
    shell_.SetDoubleClickLimits({std::uint32_t(hints->mouseDoubleClickInterval()), side, side});
    KeepNormalSize(true);
}

Form1::~Form1() {
    if (cellFontId_ >= 0) QFontDatabase::removeApplicationFont(cellFontId_);
}

void Form1::CreateMenus() {
    // The menus stay in the window, whose fixed size counts them, even on a
    // desktop with a global menu bar; not asking for one also spares start-up
    // the search for that service.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    SetMenuBarFont();
    for (const MenuInfo& m : kMenus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.Label));
        menu->setObjectName(QString::fromLatin1(m.Name));
        menus_[std::size_t(m.Id)] = menu;
        // A menu opened between two presses ends a double press.
        connect(menu, &QMenu::aboutToShow, this, [this] { shell_.BreakDoublePress(); });
    }
    // The choices of a menu form a group, which Qt draws with round marks.
    // It may have none checked (no data set at start-up).
    std::array<QActionGroup*, kMenus.size()> choices{};
    for (const MenuItemInfo& i : kMenuItems) {
        QAction* action = MenuOf(i.In)->addAction(QString::fromUtf8(i.Label));
        action->setObjectName(QString::fromLatin1(i.Name));
        action->setCheckable(i.Kind != ItemKind::Command);
        marks_[std::size_t(i.Id)] = i.CheckedAtStart;
        if (i.Kind == ItemKind::Choice) {
            QActionGroup*& group = choices[std::size_t(i.In)];
            if (!group) {
                group = new QActionGroup(this);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            group->addAction(action);
        }
        action->setChecked(i.CheckedAtStart);
        items_[std::size_t(i.Id)] = action;
    }
}

// The menu titles are Japanese. Drawn in the default font, each of their
// scripts (kanji, kana, Latin) sends Qt through a search of every installed
// font for fallbacks, which cost start-up about 5 ms; drawn in a Japanese
// font the package depends on, which holds all of their characters, they
// need no fallback. Without one of those fonts the menu bar keeps the
// default font and its fallbacks.
void Form1::SetMenuBarFont() {
    for (const char* family : {"IPAPGothic", "Noto Sans CJK JP", "VL PGothic", "IPAGothic", "VL Gothic"}) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(family))) continue;
        QFont font = menuBar()->font();
        font.setFamily(QString::fromLatin1(family));
        font.setStyleStrategy(QFont::NoFontMerging);
        menuBar()->setFont(font);
        return;
    }
}

// Qt moves the check marks of a checkable item (and of its group) itself
// before it reports the click; the marks are put back as the shell last set
// them, for the shell's commands move them themselves.
void Form1::ConnectMenus() {
    for (const MenuItemInfo& i : kMenuItems) {
        const MenuItem item = i.Id;
        connect(Item(item), &QAction::triggered, this, [this, item] {
            for (const MenuItemInfo& other : kMenuItems)
                if (other.Kind != ItemKind::Command) Item(other.Id)->setChecked(marks_[std::size_t(other.Id)]);
            shell_.Click(item);
        });
    }
}

bool Form1::Load() {
    if (!shell_.Load(AppFolderOf(programFolder_).toStdString())) return false;
    CentreOnScreen();
    return true;
}

bool Form1::IsFile(const std::string& path) { return QFileInfo(FromStd(path)).isFile(); }

void Form1::EnableItem(MenuItem item, bool enabled) { Item(item)->setEnabled(enabled); }

bool Form1::IsChecked(MenuItem item) { return Item(item)->isChecked(); }

void Form1::SetChecked(MenuItem item, bool checked) {
    marks_[std::size_t(item)] = checked;
    Item(item)->setChecked(checked);
}

void Form1::ShowMessage(MessageIcon icon, const std::string& title, const std::string& text) {
    messages_.Show(icon == MessageIcon::Exclamation ? MessageBoxes::Icon::Warning : MessageBoxes::Icon::None,
                   FromStd(title), FromStd(text));
}

AreaSize Form1::SurfaceArea() { return {Picture1_->width(), Picture1_->height()}; }

// Centres the window's frame on the screen. Before the window is first shown
// its frame is not known (frameGeometry() is the client area alone), so this
// runs again once a window manager has framed it (see event()).
void Form1::CentreOnScreen() {
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// A window manager frames the window after it is shown and then moves the
// client area into the frame; the first of these events that finds a frame
// centres the window again, frame included. Without a window manager, or with
// one that adds no frame, the centring at start-up stands.
bool Form1::event(QEvent* event) {
    const QEvent::Type type = event->type();
    // A key between two presses ends a double press.
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) shell_.BreakDoublePress();
    const bool result = QMainWindow::event(event);
    if (type == QEvent::Show) WatchStateRequests();
    if (!frameCentred_ && isVisible() && (type == QEvent::Move || type == QEvent::Show || type == QEvent::WindowActivate) &&
        frameGeometry() != geometry()) {
        frameCentred_ = true;
        CentreOnScreen();
    }
    return result;
}

// The window is as large as the menu bar and the surface, and no larger,
// except while a maximised or full-screen state is asked for or applied.
//
// A window system may still be asked for such a state: Qt's own title bar
// on Wayland has a maximise button whatever the window's flags, and a
// compositor that maximises a window needs the next frame to have exactly
// the size it configured, or it ends the connection (and with it the
// program). So while the state is pending the size is set free, the frame
// is drawn at the size asked for, and once the state has been applied the
// normal state is asked back, which returns the window to its own size.
void Form1::KeepNormalSize(bool fixed) {
    sizeFixed_ = fixed;
    if (fixed) {
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    } else {
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

// Requests made on the window itself (the title bar's button on Wayland)
// reach the window system before any event: the size is set free as they
// are made, so that the state's first frame can already have its size.
void Form1::WatchStateRequests() {
    if (watchingStates_ || windowHandle() == nullptr) return;
    watchingStates_ = true;
    connect(windowHandle(), &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        if ((state != Qt::WindowMaximized && state != Qt::WindowFullScreen) || !sizeFixed_) return;
        KeepNormalSize(false);
        // A window system that refuses the state (one that reads the fixed
        // size as "cannot be maximised") never reports it: the size is fixed
        // again once it has had far longer than any answer takes, unless a
        // later request is under way.
        const int request = ++stateRequests_;
        QTimer::singleShot(kStateAnswerTime, this, [this, request] {
            if (request == stateRequests_ && !sizeFixed_ && !normalAsked_ &&
                !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                KeepNormalSize(true);
        });
    });
}

void Form1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Only the states that the window system reports, never those that this
    // window sets itself.
    if (event->type() != QEvent::WindowStateChange || !event->spontaneous()) return;
    constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (windowState() & kLarge) {
        if (sizeFixed_) KeepNormalSize(false);
        // A window system that answers the normal state with the large one
        // again (a kiosk) keeps it: asking again would never end.
        if (normalAsked_) return;
        normalAsked_ = true;
        // Asked of the window rather than the widget, so that the window
        // system's answer comes back as a state change too.
        QMetaObject::invokeMethod(
            this,
            [this, kLarge] {
                if (QWindow* window = windowHandle()) window->setWindowStates(window->windowStates() & ~kLarge);
            },
            Qt::QueuedConnection);
    } else {
        normalAsked_ = false;
        if (!sizeFixed_) KeepNormalSize(true);
    }
}

void Form1::SetCaption(const std::string& text) { setWindowTitle(FromStd(text)); }

void Form1::PlaySound(const std::string& path) { sounds_.Play(FromStd(path)); }

void Form1::RefreshSurface() { Picture1_->Refresh(); }

void Form1::ShowTrail(const std::vector<PathPoint>& trail) { Picture1_->SetTrail(trail); }

void Form1::EnableMenu(Menu menu, bool enabled) { MenuOf(menu)->menuAction()->setEnabled(enabled); }

std::unique_ptr<CellControl> Form1::CreateCell(std::int16_t index) {
    Panel* cell = Panel::CopyOf(*cellTemplate_, index);
    connect(cell, &Panel::pressed, this, [this](std::int16_t i, std::int16_t button, QPointF inWindow, quint64 time) {
        shell_.PointerDown(Picture1_->EventAt(inWindow, PointerKind::Mouse, 0, button, time), i);
    });
    return std::make_unique<PanelCell>(cell, [this] { return GlyphFontFamilies(); });
}

std::vector<Panel*> Form1::Cells() const {
    std::vector<Panel*> cells;
    const Navigation& navigation = shell_.navigation();
    for (std::size_t i = 0; i < navigation.CellCount(); ++i)
        cells.push_back(static_cast<PanelCell&>(navigation.Cell(i)).Widget());
    return cells;
}

// The glyph font of the kanji set in use, registered when its first kanji
// cells show; another set's font takes its place.
QStringList Form1::GlyphFontFamilies() {
    const QString path = FromStd(shell_.GlyphFontPath());
    if (cellFontFamilies_ && path != cellFontPath_) {
        if (cellFontId_ >= 0) QFontDatabase::removeApplicationFont(cellFontId_);
        cellFontId_ = -1;
        cellFontFamilies_.reset();
    }
    if (!cellFontFamilies_) {
        cellFontPath_ = path;
        cellFontId_ = QFontDatabase::addApplicationFont(path);
        cellFontFamilies_ = cellFontId_ >= 0 ? QFontDatabase::applicationFontFamilies(cellFontId_) : QStringList();
    }
    return *cellFontFamilies_;
}

// The icon's images are decoded, and the image format plugins loaded, only
// once the window has been painted for the first time: the window shows
// sooner, and its icon a moment later.
void Form1::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (!iconPending_) return;
    iconPending_ = false;
    QMetaObject::invokeMethod(this, &Form1::SetIcon, Qt::QueuedConnection);
}

void Form1::SetIcon() {
    QIcon icon;
    for (int size : {32, 48, 64, 128, 256}) icon.addFile(QStringLiteral(":/icons/ordelin-%1.png").arg(size));
    setWindowIcon(icon);
}

void Form1::closeEvent(QCloseEvent* event) {
    shell_.Shutdown();
    event->accept();
}

}  // namespace ordelin
