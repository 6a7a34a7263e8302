#pragma once
// Window tests on the demo shop with its history of sales: the shop is made once for a suite
// whose windows only read it (SetUpTestSuite loads 14 closed days; a suite wanting another
// history declares its own SetUpTestSuite calling LoadDemo), and each test gets the shop link
// open on it, the information window and scripted dialogs, and a folder for its PDFs.

#include "ShopLink.h"
#include "TInfo.h"
#include "TestOffice.h"

#include "DemoHistory.h"
#include "DemoShop.h"
#include "Dialogs.h"

#include <QDialog>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace officetest {

class DemoShopWindows : public ::testing::Test {
  protected:
    static void LoadDemo(int days) {
        folder_ = std::make_unique<shoptest::TempFolder>();
        demoName_ = shoptest::NewDatabase(shopdata::DatabaseKind::Shop, shoptest::Engine::Embedded,
                                          *folder_, "DEMO.GDB");
        shopdata::Database db = shopdata::Database::Attach(demoName_, shoptest::TestCredentials());
        demo::LoadShop(db);
        demo::HistoryParams params;
        params.days = days;
        history_ = demo::LoadHistory(db, params);
    }
    static void SetUpTestSuite() { LoadDemo(14); }
    static void TearDownTestSuite() { folder_.reset(); }

    DemoShopWindows() {
        shopui::Dialogs::Install(&dialogs);
        EXPECT_TRUE(shop.Open(demoName_, shoptest::TestCredentials()));
        shop.SetStatusText(demo::ShopName);
    }
    ~DemoShopWindows() override { shopui::Dialogs::Install(nullptr); }

    // Runs `window` modally with `script` working in it.
    template <class Window, class Script> void Open(Window& window, Script script) {
        dialogs.Then([&](QDialog&) { script(window); });
        window.Run();
    }
    // A file of this test's folder, for a PDF printed into it.
    QString Pdf(const char* name) const {
        return QString::fromStdString((own.Path() / name).string());
    }
    std::string Scalar(const std::string& sql) {
        return shop.Db().Lookups().QuerySingle(sql)[0].AsString();
    }
    static const demo::HistorySummary& History() { return history_; }

    officetest::TestOffice office; // the program folder ($TAVREN_HOME)
    shoptest::TempFolder own;
    officetest::OfficeDialogs dialogs;
    backoffice::ShopLink shop;
    backoffice::TInfo info;

  private:
    static inline std::unique_ptr<shoptest::TempFolder> folder_;
    static inline std::string demoName_;
    static inline demo::HistorySummary history_;
};

} // namespace officetest
