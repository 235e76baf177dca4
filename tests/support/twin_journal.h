// Which pictures' twins of twice the density are loaded while a test watches.
#pragma once

#include "platform/bitmap.h"

#include <QStringList>

namespace tessel::support {

// The names of the pictures whose twins are loaded while it lives.
struct TwinJournal {
    TwinJournal() {
        TBitmap::Observer = [this](TBitmap::TEvent event, const TBitmap& bitmap) {
            if (event == TBitmap::TEvent::TwinLoaded)
                Names << bitmap.Name();
        };
    }
    ~TwinJournal() { TBitmap::Observer = nullptr; }
    TwinJournal(const TwinJournal&) = delete;
    TwinJournal& operator=(const TwinJournal&) = delete;
    QStringList Names;
};

} // namespace tessel::support
