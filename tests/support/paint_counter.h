// Counts the paints of a window and of each of its widgets while a test watches.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <map>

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
    int PaintsOf(const QWidget* widget) const {
        const auto found = PaintsOfEach.find(widget);
        return found == PaintsOfEach.end() ? 0 : found->second;
    }

    int Paints = 0; // of them all

private:
    // Not a QHash: GCC 12's link-time optimiser takes its growth for an allocation of SIZE_MAX
    // bytes and warns.
    std::map<const QObject*, int> PaintsOfEach;
};

} // namespace tessel::support
