// Preloaded into the real game to make every picture it loads by name missing from the
// resources, as in a build that lost its pictures: start-up then fails the way such a build
// would.
#include <QResource>
#include <dlfcn.h>

bool QResource::isValid() const {
    if (fileName().startsWith(QLatin1String(":/bitmaps/")))
        return false;
    using TIsValid = bool (*)(const QResource*);
    static const auto original =
        reinterpret_cast<TIsValid>(dlsym(RTLD_NEXT, "_ZNK9QResource7isValidEv"));
    return original(this);
}
