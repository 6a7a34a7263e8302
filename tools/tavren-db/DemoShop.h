#pragma once
// The demo shop "Магазин Витоша": a Bulgarian corner shop's catalogue of about three hundred
// articles in fourteen groups, with EAN-13 barcodes, prices and stock, four named operators and
// a back-office administrator with known passwords, and the local shop entry.

#include "Database.h"

#include <string>
#include <vector>

namespace demo {

inline constexpr const char* ShopName = "Магазин Витоша";
inline constexpr const char* ShopAddress = "гр. София, бул. Витоша 25";
inline constexpr int ShopNumber = 1;
inline constexpr int TillNumber = 1;

struct Login {
    std::string who; // "operator 1", "administrator"
    std::string name;
    std::string password; // as typed
};

struct Summary {
    int groups = 0;
    int articles = 0;
    std::vector<Login> logins;
};

// Fills a fresh shop database; the whole load is one transaction.
Summary LoadShop(shopdata::Database& shop);
// Fills a fresh administrators' database with the administrator and the local shop entry.
void LoadAdmin(shopdata::Database& admin, const std::string& shopDatabase,
               const shopdata::ConnectionParams& credentials, Summary& summary);

// EAN-13 check digit of the first twelve digits.
char Ean13CheckDigit(const std::string& twelveDigits);

} // namespace demo
