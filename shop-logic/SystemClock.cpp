/*
 * Reads and sets the machine's clock through one RealClock shared by every caller, and turns six
 * typed fields into a local date and time. ClockFromFields checks each field's digits with Number,
 * then builds a QDate and QTime and refuses any combination Qt cannot represent exactly.
 */
#include "SystemClock.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace shoplogic {

namespace {

class RealClock : public SystemClock {
  public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }

    bool Set(const QDateTime& when, std::string& reason) override {
        if (!when.isValid()) {
            reason = "invalid date and time";
            return false;
        }
        timespec ts{};
        // toSecsSinceEpoch converts the local time to UTC seconds, and milliseconds become
        // nanoseconds: 250 ms gives 250000000.
        ts.tv_sec = static_cast<time_t>(when.toSecsSinceEpoch());
        ts.tv_nsec = static_cast<long>(when.time().msec()) * 1000000L;
        // Needs CAP_SYS_TIME; without it the kernel answers EPERM and the clock stays as it was.
        if (clock_settime(CLOCK_REALTIME, &ts) != 0) {
            // errno is copied at once, before strerror or any other call can overwrite it.
            const int error = errno;
            reason = error == EPERM ? "the program may not set the computer's clock (CAP_SYS_TIME)"
                                    : std::strerror(error);
            return false;
        }
        reason.clear();
        return true;
    }
};

std::optional<int> Number(const QString& field, int digitsMin, int digitsMax) {
    const QString text = field.trimmed();
    // The length is counted after trimming, so " 7 " passes as one digit, while a year of "99" or
    // "12345" fails.
    if (text.size() < digitsMin || text.size() > digitsMax) return std::nullopt;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    return text.toInt();
}

} // namespace

SystemClock& SystemClock::Real() {
    // A function-local static is created on the first call and returned by every later one.
    static RealClock clock;
    return clock;
}

std::optional<QDateTime> ClockFromFields(const std::array<QString, 6>& fields) {
    const auto day = Number(fields[0], 1, 2);
    const auto month = Number(fields[1], 1, 2);
    const auto year = Number(fields[2], 4, 4);
    const auto hour = Number(fields[3], 1, 2);
    const auto minute = Number(fields[4], 1, 2);
    const auto second = Number(fields[5], 1, 2);
    if (!day || !month || !year || !hour || !minute || !second) return std::nullopt;
    // A four-digit year before 1970, such as 1969, is refused here.
    if (*year < 1970) return std::nullopt;
    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute, *second);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    QDateTime when(date, time);
    // A local time the clock skips (the hour summer time leaves out) is no time to set.
    if (!when.isValid() || when.date() != date || when.time() != time) return std::nullopt;
    return when;
}

} // namespace shoplogic
