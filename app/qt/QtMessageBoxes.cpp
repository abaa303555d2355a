#include "app/qt/QtMessageBoxes.h"

#include <QMessageBox>
#include <QWidget>

namespace ordelin {

void QtMessageBoxes::Show(Icon icon, const QString& title, const QString& text) {
    QWidget* parent = parent_ && parent_->isVisible() ? parent_ : nullptr;
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, title, text,
                    QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace ordelin
