// Preloaded into the real game to make every picture it loads by name come out empty, as in a
// build that lost its pictures: start-up then fails the way such a build would.
#include <QImage>

QImage::QImage(const QString&, const char*) : QImage() {}
