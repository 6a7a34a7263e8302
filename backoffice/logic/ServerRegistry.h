#pragma once
// The registry of shop servers in the administrators' database (SERVERS_ACCESS): the shop list,
// opening and testing a shop's database, and saving an entry with its checks. The user name and
// password of an entry are stored coded; an entry here carries them plain.
//
// A new entry is written in one transaction: the checks, the insert procedure and the update of
// exactly the key it returned. Nothing half-made stays behind when a step fails, and another
// administrator's entry added at the same moment is never the one filled in. The table is
// reserved for the transaction, so two administrators saving at once cannot both pass a check.

#include "ShopLink.h"

#include "Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backoffice {

struct ServerEntry {
    std::int64_t id = 0;
    std::string number; // SERVER_NUM as typed
    std::string name;
    std::string address;
    std::string server; // SERVER_IP: a host (host/port) or exactly "Local"
    std::string path;
    std::string user;     // plain
    std::string password; // plain

    bool IsLocal() const { return server == "Local"; }
};

// The database name of a shop: the path alone for "Local", else server + ":" + path, the
// Firebird form host:path or host/port:path.
std::string DatabaseNameOf(const ServerEntry& entry);
// "Магазин 3 - name" for a remote shop, "Локален магазин  - name" for the local one.
std::string StatusTextOf(const ServerEntry& entry);

// Opens the shop on the shop connection and sets its status line and local flag.
bool OpenShop(ShopLink& shop, const ServerEntry& entry);
// Opens the database once and closes it again: the heading and text of the answer.
struct LinkAnswer {
    bool ok = false;
    std::string heading;
    std::string text;
};
LinkAnswer TestConnection(const ServerEntry& entry);

enum class Mode { Insert, Edit };

// Which field a refusal points at.
enum class Field { None, Number, Name, Address, Server, Path, User, Password };

struct SaveOutcome {
    bool saved = false;
    std::int64_t id = 0; // the stored entry's key
    std::string heading; // of the refusal
    std::string text;
    Field field = Field::None;
    // A refusal that marks the database fields (002) rather than one field.
    bool databaseFields = false;
};

class ServerRegistry {
  public:
    explicit ServerRegistry(shopdata::Database& admin) : admin_(admin) {}

    // Every entry, ordered by number.
    std::vector<ServerEntry> List();
    std::optional<ServerEntry> Read(std::int64_t id);
    // Deletes the entry at once; an id that is no longer there deletes nothing.
    void Delete(std::int64_t id);

    // Checks and stores the entry (Edit: the entry with entry.id). The local entry then
    // rewrites the local configuration files. A refusal stores nothing.
    SaveOutcome Save(const ServerEntry& entry, Mode mode);

  private:
    shopdata::Database& admin_;
};

// The configuration files of this computer after the local entry was saved: tuning.ini lines
// 3, 5 and 6, params.ini lines 1, 2 and 5; every other line as it was. A missing file is
// created with its usual lines. params.ini is written first. Throws shopdata::FileError.
void WriteLocalConfig(const ServerEntry& entry);

} // namespace backoffice
