// The end of the test's time for its waits, read from the environment as the program starts.
#include "tests/support/deadline.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QtGlobal>
#include <algorithm>

namespace tessel::support {

namespace {

QDeadlineTimer TestEnd() {
    bool given = false;
    const qint64 at = qEnvironmentVariable("TESSEL_TEST_DEADLINE").toLongLong(&given);
    if (given) // a negative time would make the timer never expire
        return QDeadlineTimer(std::max<qint64>(at - QDateTime::currentMSecsSinceEpoch(), 0));
    const qint64 limit = qEnvironmentVariable("TESSEL_TIME_LIMIT").toLongLong(&given);
    if (given)
        return QDeadlineTimer(std::max<qint64>(limit * 1000 * 4 / 5, 0));
    return QDeadlineTimer(QDeadlineTimer::Forever);
}

const QDeadlineTimer End = TestEnd();

} // namespace

TTimeLeft::operator int() const {
    if (End.isForever())
        return 20000;
    return int(std::min<qint64>(End.remainingTime(), 24 * 3600 * 1000));
}

} // namespace tessel::support
