#include "AppTestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QAction>
#include <QMenu>
#include <QTest>

#include "app/qt/Picture1.h"
#include "select/Navigation.h"
#include "app/qt/Panel.h"

namespace ordelin::test {

std::string PracticeDataSet() {
    std::ifstream in(std::string(ORDELIN_APP_TEST_DATA_DIR) + "/practice.txt", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

ProgramFolder::ProgramFolder() {
    std::filesystem::copy_file(ORDELIN_GLYPH_FONT_FILE, dir_.Path("OrdelinKyokasho.ttf"));
}

void ProgramFolder::Add(const std::string& name, const std::string& bytes) { dir_.Write(name, bytes); }
void ProgramFolder::Remove(const std::string& name) { std::filesystem::remove(dir_.Path(name)); }
void ProgramFolder::RemoveFont() { Remove("OrdelinKyokasho.ttf"); }
QString ProgramFolder::Path() const { return QString::fromStdString(dir_.Path("")); }

RunningForm::RunningForm(const ProgramFolder& folder)
    : form_(std::make_unique<Form1>(folder.Path(), messages, sounds)) {
    loaded_ = form_->Load();
    if (loaded_) {
        form_->show();
        if (!QTest::qWaitForWindowExposed(form_.get())) throw std::runtime_error("the window was never exposed");
    }
}

void RunningForm::Press(Qt::MouseButton button, QPoint at) {
    QTest::mouseClick(&form_->picture(), button, Qt::NoModifier, at);
    // Cells removed by the press are deleted once its event has returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QPoint RunningForm::CellCentre(int i) {
    const Panel* cell = form_->Cells().at(std::size_t(i - 1));
    return cell->geometry().center();
}

void RunningForm::OpenGroup(int group) { Press(Qt::LeftButton, CellCentre(group)); }

void RunningForm::OpenKanji(int group, int position) {
    OpenGroup(group);
    Press(Qt::LeftButton, CellCentre(position));
}

QStringList RunningForm::CellTexts() {
    QStringList texts;
    for (const Panel* cell : form_->Cells()) texts << cell->text();
    return texts;
}

QColor RunningForm::CellColor(int i) {
    return form_->Cells().at(std::size_t(i - 1))->TextColor();
}

bool RunningForm::OsMenuEnabled() { return form_->MenuOf(Menu::mnu_OS)->menuAction()->isEnabled(); }
bool RunningForm::OtherMenuEnabled() { return form_->MenuOf(Menu::mnu_Other)->menuAction()->isEnabled(); }

}  // namespace ordelin::test
