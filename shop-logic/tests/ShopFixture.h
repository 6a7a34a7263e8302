#pragma once
// A fresh shop database for each test, through the embedded engine or the test run's Firebird
// server, with articles made to measure.

#include "Database.h"
#include "Decimal.h"
#include "TestShop.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace logictest {

class ShopFixture : public ::testing::TestWithParam<shoptest::Engine> {
  protected:
    void SetUp() override;

    shopdata::Database Connect() const;
    shopdata::Database& Db() { return *db_; }

    // An article with a stock row of `stock` (none when empty); returns its key.
    std::int64_t AddArticle(const std::string& articul, std::optional<shopdata::Decimal> stock);
    std::string Scalar(const std::string& sql, const shopdata::Params& params = {});

  private:
    shoptest::TempFolder folder_;
    std::string name_;
    std::optional<shopdata::Database> db_;
};

inline shopdata::Decimal D(const char* text) {
    return shopdata::Decimal::FromString(text);
}

} // namespace logictest
