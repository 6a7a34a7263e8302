#pragma once
// The back office's one connection to a shop database: opened when the administrator chooses a
// shop (or at login in local mode), kept while the main window serves it, closed when it goes
// back to the list. Every window that reads or writes shop data works on it, each statement in
// a transaction of its own; writers of stock, movement or turnover rows book through
// shop-logic's period lock, as the tills do.

#include "Database.h"
#include "OfficeTexts.h"

#include <optional>
#include <string>

namespace backoffice {

class ShopLink {
  public:
    // Opens `name` (a path for this computer's engine, or host:path / host/port:path on a
    // Firebird server) with `params`, closing the shop open before. A shop database of an
    // earlier schema is brought up to date. False when it cannot be opened: the reason is kept
    // in LastError() and no shop is open.
    bool Open(const std::string& name, const shopdata::ConnectionParams& params);
    void Close();
    bool IsOpen() const { return db_.has_value(); }
    // The open shop; throws std::logic_error when none is.
    shopdata::Database& Db();
    const std::string& Name() const { return name_; }
    const std::string& LastError() const { return lastError_; }

    // The open shop is the one on this computer, whose fiscal printer is attached here.
    bool Local() const { return local_; }
    void SetLocal(bool local) { local_ = local; }
    // The status line of the main window: "ERROR! Server Not DEFINED!" until a shop is open.
    const std::string& StatusText() const { return status_; }
    void SetStatusText(std::string text) { status_ = std::move(text); }

  private:
    std::optional<shopdata::Database> db_;
    std::string name_;
    std::string lastError_;
    bool local_ = false;
    std::string status_ = text::ServerNotDefined;
};

} // namespace backoffice
