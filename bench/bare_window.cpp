// The toolkit's floor for start-up: a bare Qt Widgets window of the same
// size as Ordelin's, showing one label, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("bare");
    window.setFixedSize(400, 400);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("1"));
    window.show();
    return app.exec();
}
