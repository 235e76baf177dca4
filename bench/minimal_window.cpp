// The least a Qt Widgets program with the game's window can do: a fixed 390x320 client area
// under the same three menus with the same items and shortcuts, and nothing else. Start-up
// time and memory of the game are measured against it.
#include <QApplication>
#include <QKeySequence>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tessel minimal window"));

    QMenu* file = window.menuBar()->addMenu(QStringLiteral("Файл"));
    file->addAction(QStringLiteral("Новая игра"))->setShortcut(Qt::Key_F2);
    QObject::connect(file->addAction(QStringLiteral("Выход")), &QAction::triggered, &window,
                     &QWidget::close);
    QMenu* field = window.menuBar()->addMenu(QStringLiteral("Поле"));
    field->addAction(QStringLiteral("3*3"))->setShortcut(Qt::Key_F5);
    field->addAction(QStringLiteral("4*4"))->setShortcut(Qt::Key_F6);
    field->addAction(QStringLiteral("5*5"))->setShortcut(Qt::Key_F7);
    field->addAction(QStringLiteral("6*6"))->setShortcut(Qt::Key_F8);
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("Помощь"));
    help->addAction(QStringLiteral("Помощь"))->setShortcut(Qt::Key_F1);
    help->addAction(QStringLiteral("О программе"));

    auto* client = new QWidget;
    client->setFixedSize(390, 320);
    window.setCentralWidget(client);
    // Not resizable: the window keeps the size of its menu and client area.
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.show();
    return QApplication::exec();
}
