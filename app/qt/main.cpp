// Ordelin: practise the stroke order of Japanese kanji.

#include <QApplication>
#include <iostream>

#include "app/qt/CommandLine.h"
#include "app/qt/Form1.h"
#include "app/qt/LazySoundPlayer.h"
#include "app/qt/QtMessageBoxes.h"
#include "app/qt/SingleInstance.h"

namespace {
constexpr int kStartUpFailed = 1;
}  // namespace

int main(int argc, char* argv[]) {
    // --help and --version end here, before any window, display or lock.
    if (const auto exitCode = ordelin::HandleCommandLine(argc, argv, std::cout, std::cerr)) return *exitCode;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ordelin"));

    // A second start ends at once, without a word; the running one goes on.
    // A lock that can be neither taken nor read tells nothing of another
    // instance: the program says so and starts.
    const ordelin::SingleInstance instance;
    if (instance.AnotherIsRunning()) return 0;
    if (!instance.IsFirst())
        std::cerr << "ordelin: cannot check whether Ordelin runs already: " << instance.Problem().toStdString()
                  << "; starting all the same\n";

    ordelin::QtMessageBoxes messages;
    ordelin::LazySoundPlayer sounds(QCoreApplication::applicationDirPath() + '/' + ordelin::kSoundModuleFile);
    ordelin::Form1 window(QCoreApplication::applicationDirPath(), messages, sounds);
    messages.SetParent(&window);
    // Start-up ends on an error (no data set, a damaged one, no usable glyph
    // font) only after a message box has said so.
    if (!window.Load()) return kStartUpFailed;
    window.show();
    return app.exec();
}
