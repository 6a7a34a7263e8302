#pragma once
// The computer's clock: read it, and set it where the process may (CAP_SYS_TIME). The windows
// take a SystemClock so that tests give them one of their own and never touch the machine's.

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <string>

namespace shoplogic {

class SystemClock {
  public:
    virtual ~SystemClock() = default;
    virtual QDateTime Now() const = 0;
    // Sets the clock to `when` (local time). False, with the reason in `reason`, when it could
    // not be set; the clock is then unchanged.
    virtual bool Set(const QDateTime& when, std::string& reason) = 0;

    // The machine's clock, through clock_settime.
    static SystemClock& Real();
};

// The date and time of the six fields day, month, year, hour, minute, second: only when every
// field holds a number (digits only, the year four of them) and together they are a real local
// date and time; nothing for an empty field, a letter, 31.02, 24:00 or year 0.
std::optional<QDateTime> ClockFromFields(const std::array<QString, 6>& fields);

} // namespace shoplogic
