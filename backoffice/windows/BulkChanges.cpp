/*
 * Runs the bulk changes of selected articles: RunBulkChange picks the small window for the change
 * and hands it a save callback that writes the change for every given key through Write. It
 * returns whether the window reported a save. Write turns a database failure or a BulkRefused into
 * a message in the information window and a false result, so the asking window can stay open.
 * Centring and SmallWindowLook give those windows their place and look.
 */
#include "BulkChanges.h"

#include "BulkChange.h"
#include "OfficeTexts.h"
#include "ShopLink.h"
#include "TChangeGrp.h"
#include "TChangePrice1.h"
#include "TInfo.h"
#include "TNewName.h"

#include "Guarded.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace backoffice {

namespace {

// Moves its window to the middle of the screen each time the window is shown.
class Centring : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* window = qobject_cast<QWidget*>(watched)) {
                // The window's own screen, else the primary one; with neither, the window stays
                // where it is.
                QScreen* screen =
                    window->screen() ? window->screen() : QGuiApplication::primaryScreen();
                if (screen) {
                    // Sized first, so that the frame being centred is the one that is shown.
                    window->adjustSize();
                    QRect frame = window->frameGeometry();
                    frame.moveCenter(screen->availableGeometry().center());
                    window->move(frame.topLeft());
                }
            }
        // False: the show event still reaches the window.
        return false;
    }
};

// Runs a bulk change: true when it was written. A refusal and a database failure are shown in
// the message window, and the window that asked stays open.
template <class Work> bool Write(TInfo& info, Work&& work) {
    try {
        // Any std::exception reaching the handler is shown as the database failure, whatever its
        // own text.
        return shopui::GuardedWith(std::forward<Work>(work), [&](const std::exception&) {
            info.ShowMessage(QString(text::DatabaseHeading), QString(text::DatabaseFailed));
        });
    } catch (const BulkRefused& refused) {
        info.ShowMessage(refused.Heading(), refused.Text());
        return false;
    }
}

} // namespace

void SmallWindowLook(QDialog* window) {
    window->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
}

void CentreOnScreen(QWidget* window) {
    // The filter is the window's child, so Qt deletes it with the window.
    window->installEventFilter(new Centring(window));
}

bool RunBulkChange(BulkChange change, ShopLink& shop, TInfo& info,
                   const std::vector<std::int64_t>& articles, const std::string& currentGroupName,
                   QWidget* parent) {
    // No window opens for an empty selection or a closed shop.
    if (articles.empty() || !shop.IsOpen()) return false;
    shopdata::Database& db = shop.Db();
    switch (change) {
    case BulkChange::Name: {
        TNewName window(parent);
        // The callback runs each time the window saves; its result is Write's, so it is false on a
        // refusal or a failure.
        window.SetSave([&](const QString& name) {
            return Write(info, [&] { BulkRename(db, articles, name.toStdString()); });
        });
        return window.Ask();
    }
    case BulkChange::Group: {
        TChangeGrp window(shop, parent);
        window.SetSave([&](std::int64_t group) {
            return Write(info, [&] { BulkMoveToGroup(db, articles, group); });
        });
        bool saved = false;
        // Ask itself runs inside Write, so an exception escaping the window while it is shown is
        // reported and `saved` stays false.
        Write(info, [&] { saved = window.Ask(currentGroupName); });
        return saved;
    }
    case BulkChange::BuyPrice:
    case BulkChange::Price:
    case BulkChange::TaxGroup: {
        TChangePrice1 window(shop, parent);
        // One callback serves three changes: a tax group uses only `rate`, and the prices use only
        // `price`, in the sale or the purchase column.
        window.SetSave([&](const QString& price, std::int64_t rate) {
            return Write(info, [&] {
                if (change == BulkChange::TaxGroup)
                    BulkSetTaxGroup(db, articles, rate);
                else
                    BulkSetPrice(db, articles,
                                 change == BulkChange::Price ? PriceColumn::Sale : PriceColumn::Buy,
                                 price.toStdString());
            });
        });
        // BuyPrice is the remaining case; Price gives SalePrice and TaxGroup gives TaxGroup.
        const auto mode = change == BulkChange::TaxGroup ? TChangePrice1::Mode::TaxGroup
                          : change == BulkChange::Price  ? TChangePrice1::Mode::SalePrice
                                                         : TChangePrice1::Mode::BuyPrice;
        bool saved = false;
        Write(info, [&] { saved = window.Ask(mode); });
        return saved;
    }
    }
    // Reached only by a value outside the five named changes.
    return false;
}

} // namespace backoffice
