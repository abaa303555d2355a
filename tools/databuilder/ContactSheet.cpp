#include "databuilder/ContactSheet.h"

#include <QImage>
#include <QPainter>

namespace ordelin::dataset {

bool WriteContactSheet(const std::string& path, const std::vector<std::vector<Surface>>& rows, int cell) {
    std::size_t columns = 1;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    const int gap = 4;
    QImage sheet(int(columns) * (cell + gap) + gap, int(rows.size()) * (cell + gap) + gap, QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter painter(&sheet);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const Surface& s = rows[r][c];
            QImage image(s.Width(), s.Height(), QImage::Format_RGB32);
            for (int y = 0; y < s.Height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < s.Width(); ++x) line[x] = 0xff000000u | s.Pixels()[std::size_t(y) * s.Width() + x];
            }
            painter.drawImage(QPoint(gap + int(c) * (cell + gap), gap + int(r) * (cell + gap)),
                              image.scaled(cell, cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    painter.end();
    return sheet.save(QString::fromStdString(path), "PNG");
}

}  // namespace ordelin::dataset
