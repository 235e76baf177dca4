// Which pictures are decoded at density 1, and which pictures' twins and triples, of two and
// three times the density, while a test watches.
#pragma once

#include "platform/bitmap.h"

#include <QStringList>

namespace tessel::support {

// The names of the pictures decoded at density 1, and of those whose twins, and whose
// triples, are loaded while it lives.
struct TwinJournal {
    TwinJournal() {
        TBitmap::Observer = [this](TBitmap::TEvent event, const TBitmap& bitmap) {
            if (event == TBitmap::TEvent::OrdinaryLoaded)
                Ordinary << bitmap.Name();
            if (event == TBitmap::TEvent::TwinLoaded)
                Names << bitmap.Name();
            if (event == TBitmap::TEvent::TripleLoaded)
                Triples << bitmap.Name();
        };
    }
    ~TwinJournal() { TBitmap::Observer = nullptr; }
    TwinJournal(const TwinJournal&) = delete;
    TwinJournal& operator=(const TwinJournal&) = delete;
    QStringList Ordinary;
    QStringList Names;
    QStringList Triples;
};

} // namespace tessel::support
