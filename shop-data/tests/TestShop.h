#pragma once
// Real databases for the tests: a fresh shop or administrators' database in a temporary folder,
// opened through the embedded engine, or created through the Firebird server that scripts/test
// starts on loopback (TAVREN_TEST_FB_SERVER = "host/port").

#include "Database.h"
#include "Schema.h"

#include <filesystem>
#include <optional>
#include <string>

namespace shoptest {

// A folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

enum class Engine { Embedded, Server };
const char* EngineName(Engine engine);

shopdata::ConnectionParams TestCredentials();

// The Firebird server of the test run, "host/port", when scripts/test started one.
std::optional<std::string> ServerAddress();

// The embedded engine keeps its lock files in /tmp/firebird unless told otherwise; a server
// installed on the machine owns that folder, and a plain user may not write there. Points
// FIREBIRD_LOCK at a folder of the user's own, unless it is set already.
void UsePrivateLockFolder();

// A new database of the given kind in `folder`: a copy of a cached one for the embedded engine,
// created from the schema through the server otherwise. Returns the database name to attach.
std::string NewDatabase(shopdata::DatabaseKind kind, Engine engine, const TempFolder& folder,
                        const std::string& fileName);

} // namespace shoptest
