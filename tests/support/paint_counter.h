// Counts the paints of a window and of each of its widgets while a test watches.
#pragma once

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QWidget>

namespace tessel::support {

// Counts paints from its creation on, of the window and of the widgets it has by then.
struct TPaintCounter : QObject {
    explicit TPaintCounter(QWidget* window) {
        window->installEventFilter(this);
        for (QWidget* widget : window->findChildren<QWidget*>())
            widget->installEventFilter(this);
    }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++Paints;
            ++PaintsOfEach[object];
        }
        return false;
    }
    int PaintsOf(const QWidget* widget) const { return PaintsOfEach.value(widget); }

    int Paints = 0; // of them all

private:
    QHash<const QObject*, int> PaintsOfEach;
};

} // namespace tessel::support
