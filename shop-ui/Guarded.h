#pragma once
// The error contract of every window. A window runs its database and file work through Guarded:
// a failure of the world outside the program (the engine's error, a file that cannot be read or
// written) is shown in the error box with its own text, and the window carries on with what it
// shows. Anything else is a fault of the program (a misspelt column name, a value out of range)
// and goes on up: it must fail the test that reaches it, not read to a cashier like a database
// that does not answer.
//
// Printer failures never arrive here: shoplogic::PrinterClient answers a flag and shows the
// printer's own text through its error sink.

#include "ConfigFiles.h"
#include "Database.h"

#include <exception>
#include <system_error>
#include <utility>

class QWidget;

namespace shopui {

// The error box with the failure's text, captioned with the program's display name.
void ShowFailure(QWidget* parent, const std::exception& failure);

// Runs `work`; true when it ended normally, false after a failure of the contract
// (shopdata::DatabaseError, shopdata::FileError, std::system_error), which went to `failed` as a
// const std::exception&. Everything else leaves as it came.
template <class Work, class Failed> bool GuardedWith(Work&& work, Failed&& failed) {
    try {
        work();
        return true;
    } catch (const shopdata::DatabaseError& e) {
        failed(e);
    } catch (const shopdata::FileError& e) {
        failed(e);
    } catch (const std::system_error& e) {
        // Streams and the file system: std::ios_base::failure, std::filesystem::filesystem_error.
        failed(e);
    }
    return false;
}

// As GuardedWith, the failure shown in the error box over `parent`.
template <class Work> bool Guarded(QWidget* parent, Work&& work) {
    return GuardedWith(std::forward<Work>(work),
                       [parent](const std::exception& e) { ShowFailure(parent, e); });
}

} // namespace shopui
