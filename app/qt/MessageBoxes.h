#pragma once

#include <QString>

namespace ordelin {

// The modal message boxes of the program, each with an OK button only.
// Behind an interface so that tests can see what would be shown.
class MessageBoxes {
public:
    enum class Icon { None, Warning };
    virtual ~MessageBoxes() = default;
    // Shows the box and returns when it is closed.
    virtual void Show(Icon icon, const QString& title, const QString& text) = 0;
};

}  // namespace ordelin
