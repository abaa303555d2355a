#pragma once

#include "app/qt/MessageBoxes.h"

class QWidget;

namespace ordelin {

// Message boxes shown with QMessageBox, centred over `parent` when it is visible.
class QtMessageBoxes : public MessageBoxes {
public:
    explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    void Show(Icon icon, const QString& title, const QString& text) override;

private:
    QWidget* parent_;
};

}  // namespace ordelin
