// What happens to pictures while a test watches: which are made, loaded, decoded at density 1
// and as their twins and triples of two and three times the density, and destroyed.
#pragma once

#include "platform/bitmap.h"

#include <QStringList>
#include <vector>

namespace tessel::support {

// Records every picture event while it lives.
struct TPictureJournal {
    TPictureJournal() {
        TBitmap::Observer = [this](TBitmap::TEvent event, const TBitmap& bitmap) {
            switch (event) {
            case TBitmap::TEvent::Created:
                Created.push_back(&bitmap);
                break;
            case TBitmap::TEvent::Loaded:
                Loaded << bitmap.Name();
                break;
            case TBitmap::TEvent::OrdinaryLoaded:
                Ordinary << bitmap.Name();
                break;
            case TBitmap::TEvent::TwinLoaded:
                Twins << bitmap.Name();
                break;
            case TBitmap::TEvent::TripleLoaded:
                Triples << bitmap.Name();
                break;
            case TBitmap::TEvent::Drawn:
                Drawn << bitmap.Name();
                break;
            case TBitmap::TEvent::Destroyed:
                Destroyed.push_back(&bitmap);
                if (!bitmap.Name().isEmpty())
                    DestroyedNames << bitmap.Name();
                break;
            }
        };
    }
    ~TPictureJournal() { TBitmap::Observer = nullptr; }
    TPictureJournal(const TPictureJournal&) = delete;
    TPictureJournal& operator=(const TPictureJournal&) = delete;

    std::vector<const TBitmap*> Created, Destroyed;
    QStringList Loaded, Ordinary, Twins, Triples, Drawn, DestroyedNames;
};

// The field's pictures by name, in the order they are loaded and released.
inline const QStringList PictureOrder = {"Up",  "Down", "Button", "Or0", "Or1", "Or2", "Or3",
                                         "Or4", "Or5",  "Or6",    "Or7", "Or8", "Or9"};

} // namespace tessel::support
