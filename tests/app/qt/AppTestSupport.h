#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QPoint>
#include <QString>
#include <QStringList>

#include "Fixtures.h"
#include "app/qt/Form1.h"
#include "app/qt/MessageBoxes.h"
#include "app/qt/SoundPlayer.h"

namespace ordelin::test {

// The data set of tests/app/qt/fixtures/practice.txt. Group 1: 十 (two strokes, three
// regions fitted to the glyph font), 一 (one stroke) and 二; group 2: 一.
// Groups 3 to 7 are empty.
std::string PracticeDataSet();

// Presses that fit 十 of the practice data set, in surface pixels.
inline const QPoint kTenStroke1{100, 185};    // region 1, the horizontal stroke
inline const QPoint kTenStroke2{200, 60};     // region 2, where the vertical stroke begins
inline const QPoint kTenStroke2End{200, 300}; // region 3, the lower end of the vertical stroke

struct ShownBox {
    MessageBoxes::Icon icon;
    QString title;
    QString text;
};

struct RecordingMessages : MessageBoxes {
    std::vector<ShownBox> boxes;
    void Show(Icon icon, const QString& title, const QString& text) override { boxes.push_back({icon, title, text}); }
};

struct RecordingSounds : SoundPlayer {
    QStringList played;
    void Play(const QString& path) override { played << path; }
};

// A program folder of its own: the glyph font and the data sets asked for.
class ProgramFolder {
public:
    ProgramFolder();
    // Places a data set file under `name`, by default the practice data set.
    void Add(const std::string& name, const std::string& bytes = PracticeDataSet());
    void Remove(const std::string& name);
    void RemoveFont();
    QString Path() const;
    std::string File(const std::string& name) const { return dir_.Path(name); }

private:
    TempDir dir_;
};

// Form1 started on a program folder, with its message boxes and sounds
// recorded. Shown when the start-up succeeds, so that presses are real
// window events.
class RunningForm {
public:
    explicit RunningForm(const ProgramFolder& folder);

    Form1& form() { return *form_; }
    Session& session() { return form_->session(); }
    const AppState& state() { return form_->session().state; }
    bool Loaded() const { return loaded_; }

    // A mouse click (press, then release) at `at` in surface pixels, delivered
    // through the window to whatever widget lies there: a cell or Picture1.
    void Press(Qt::MouseButton button, QPoint at);
    // The centre of cell i of the grid shown now.
    QPoint CellCentre(int i);
    // Opens group `group`, then its kanji `position`.
    void OpenKanji(int group, int position);
    void OpenGroup(int group);

    QStringList CellTexts();
    QColor CellColor(int i);
    QString Caption() { return form_->windowTitle(); }
    bool OsMenuEnabled();
    bool OtherMenuEnabled();

    RecordingMessages messages;
    RecordingSounds sounds;

private:
    std::unique_ptr<Form1> form_;
    bool loaded_;
};

}  // namespace ordelin::test
