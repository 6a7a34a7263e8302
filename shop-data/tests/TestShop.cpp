#include "TestShop.h"

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace shopdata;

namespace shoptest {

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "tavren-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    // The server may run as another user than the test; it must be able to create files here.
    fs::permissions(path_, fs::perms::all);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

const char* EngineName(Engine engine) {
    return engine == Engine::Embedded ? "Embedded" : "Server";
}

ConnectionParams TestCredentials() {
    const char* password = std::getenv("TAVREN_TEST_FB_PASSWORD");
    return ConnectionParams{"SYSDBA", password ? password : "plumtrove", ""};
}

std::optional<std::string> ServerAddress() {
    const char* address = std::getenv("TAVREN_TEST_FB_SERVER");
    if (!address || !*address) return std::nullopt;
    return std::string(address);
}

void UsePrivateLockFolder() {
    if (std::getenv("FIREBIRD_LOCK")) return;
    const fs::path folder =
        fs::temp_directory_path() / ("tavren-fblock-" + std::to_string(::getuid()));
    fs::create_directories(folder);
    setenv("FIREBIRD_LOCK", folder.c_str(), 1);
}

namespace {

// A copy of the database made from the current scripts, kept between test processes.
fs::path CachedDatabase(DatabaseKind kind) {
    std::string all;
    for (const SchemaScript& s : ScriptsOf(kind))
        all += s.text;
    fs::path folder = SHOPDATA_TEST_CACHE;
    fs::create_directories(folder);
    fs::path cached = folder / ((kind == DatabaseKind::Shop ? "shop-" : "admin-") +
                                std::to_string(std::hash<std::string>{}(all)) + ".fdb");
    if (fs::exists(cached)) return cached;
    // Several test processes may get here at once: each builds its own file and renames it
    // into place, which is atomic.
    fs::path building = cached;
    building += "." + std::to_string(::getpid());
    fs::remove(building);
    {
        Database db = kind == DatabaseKind::Shop
                          ? CreateShopDatabase(building.string(), TestCredentials(), false)
                          : CreateAdminDatabase(building.string(), TestCredentials(), false);
    }
    fs::rename(building, cached);
    return cached;
}

} // namespace

std::string NewDatabase(DatabaseKind kind, Engine engine, const TempFolder& folder,
                        const std::string& fileName) {
    fs::path file = folder / fileName;
    if (engine == Engine::Embedded) {
        fs::copy_file(CachedDatabase(kind), file);
        return file.string();
    }
    std::string name = *ServerAddress() + ":" + file.string();
    if (kind == DatabaseKind::Shop)
        CreateShopDatabase(name, TestCredentials(), false);
    else
        CreateAdminDatabase(name, TestCredentials(), false);
    return name;
}

} // namespace shoptest
