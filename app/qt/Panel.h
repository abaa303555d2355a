#pragma once

#include <cstdint>

#include <QLabel>

#include "app/ShellHost.h"

namespace ordelin {

// One cell of the selection grids, an element of the control array `Panel`:
// a flat, single-bordered, centred label laid over the surface. Element 0 is
// the hidden template; the shown cells are made with CopyOf.
class Panel : public QLabel {
    Q_OBJECT
public:
    // The template Panel(0): never visible, empty, at (0, 0) with 81 x 33
    // pixels, flat with a single-line border, centred, in the colours that
    // CellColorsOf picks from the style.
    explicit Panel(QWidget* surface);

    // A new, invisible cell with the template's look, child of the same surface.
    static Panel* CopyOf(const Panel& templ, std::int16_t index);

    std::int16_t Index() const { return index_; }

    // The colour of the caption. The border keeps the template's colour.
    void SetTextColor(QColor color);
    QColor TextColor() const;

    // A flat, one-pixel border all round, in the WindowText colour. The cell
    // draws it itself: styles draw a plain frame in the caption's colour.
    void SetSingleBorder();
    bool HasSingleBorder() const { return singleBorder_; }

signals:
    // A mouse press of a known button (codes 1, 2, 4) on the cell, at its
    // point in the window (logical pixels). The receiver may remove the
    // cell; it is then destroyed after the event has returned. Fingers and
    // pens go to the surface below, which reports them for the cell.
    void pressed(std::int16_t index, std::int16_t button, QPointF inWindow, quint64 timestamp);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Qt hands a widget the second press of a double click as this event
    // alone, never as a press: to the shell it is a press like another.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Releases must not fall through to the surface.
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Panel(QWidget* surface, std::int16_t index);
    void Press(QMouseEvent* event);
    std::int16_t index_;
    bool singleBorder_ = false;
};

}  // namespace ordelin
