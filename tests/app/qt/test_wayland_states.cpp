// The real window on Wayland, in a weston compositor of its own (see
// test_wayland_states.sh): the maximised and the full-screen state are asked
// of the window's QWindow, which is what the maximise button of the title
// bar that Qt draws does. Weston configures such a state with the size of its
// screen and ends the connection of a client whose next frame has another
// size, and with the connection the program: a window that fixes its size
// without handling the state dies here. The window must take the state, give
// it back and stay at its own size.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include "AppTestSupport.h"

namespace ordelin::test {
namespace {

// The window states that the window system reports to the window, in order.
class ReportedStates : public QObject {
public:
    explicit ReportedStates(QWidget& form) { form.installEventFilter(this); }
    std::vector<Qt::WindowStates> states;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && event->spontaneous())
            states.push_back(static_cast<QWidget*>(watched)->windowState());
        return false;
    }
};

std::string Text(QSize size) { return std::to_string(size.width()) + " x " + std::to_string(size.height()); }

TEST(WaylandStates, MaximisedAndFullScreenAreGivenBackAtTheWindowsOwnSize) {
    ASSERT_EQ(QGuiApplication::platformName().toStdString(), "wayland");
    ProgramFolder folder;
    folder.Add("KanjiDataXP.txt");
    RunningForm run(folder);
    ASSERT_TRUE(run.Loaded());
    Form1& form = run.form();
    QWindow* window = form.windowHandle();
    ASSERT_NE(window, nullptr);
    const QSize own = form.size();
    const QSize surface = form.centralWidget()->size();
    ASSERT_EQ(Text(surface), "400 x 400");
    ReportedStates reported(form);

    // Twice each, the second after the first has been given back.
    for (const Qt::WindowState large : {Qt::WindowMaximized, Qt::WindowFullScreen, Qt::WindowMaximized,
                                        Qt::WindowFullScreen}) {
        SCOPED_TRACE(large == Qt::WindowMaximized ? "maximised" : "full screen");
        reported.states.clear();
        // As the title bar's button asks: of the window, not of the widget.
        window->setWindowStates(window->windowStates() | large);
        // The compositor applies the state, then the normal state the window
        // asks back; a frame of the wrong size would have ended the program.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return reported.states.size() >= 2 && reported.states.back() == Qt::WindowNoState; }, 10000))
            << "states reported: " << reported.states.size();
        EXPECT_EQ(reported.states.front(), Qt::WindowStates(large));
        // Settled: no further state comes, and the window is at its own size.
        QTest::qWait(500);
        EXPECT_EQ(reported.states.back(), Qt::WindowNoState);
        EXPECT_EQ(window->windowStates(), Qt::WindowNoState);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.size() == own; }, 5000)) << Text(form.size());
        EXPECT_EQ(Text(form.minimumSize()), Text(own));  // and fixed there again
        EXPECT_EQ(Text(form.maximumSize()), Text(own));
        EXPECT_EQ(Text(form.centralWidget()->size()), Text(surface));
    }
}

}  // namespace
}  // namespace ordelin::test
