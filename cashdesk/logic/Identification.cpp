/*
 * Identifies an operator by password alone, and either lets him start at once or stages him as
 * pending for a takeover. Identify reads the operator row, and whether a turnover is unfinished,
 * in one short transaction. It then fills the working fields of OperatorContext when nothing is in
 * progress, or only the pending fields otherwise. ConfirmTakeover logs the change before it copies
 * the pending fields into the working ones, and clears them through RefuseTakeover.
 */
#include "Identification.h"

#include "ReceiptClosing.h"

#include "Columns.h"
#include "PasswordCoding.h"
#include "RegionalFormats.h"

namespace cashdesk {

using namespace shopdata;

namespace {

// Index 0 is never touched. Rights the till does not take are emptied, so no value from an earlier
// operator survives in those slots.
void TakeRights(const shoplogic::OperatorRecord& found, std::string& access,
                std::array<std::string, 15>& rights) {
    access = found.access;
    for (int ptr = 1; ptr <= 14; ++ptr)
        rights[ptr] = OperatorContext::TakenAtTheTill(ptr) ? found.rights[ptr] : std::string();
}

} // namespace

IdentifyResult Identify(const ShopConnection& shop, const std::string& typedPassword,
                        bool saleWindowShown, OperatorContext& op) {
    // The free operator places have an empty password; an empty entry opens nothing.
    if (typedPassword.empty()) return IdentifyResult::WrongPassword;
    // The stored PASS is compared with the encoded form, never with the typed text.
    const std::string coded = EncodePassword(typedPassword);
    // A coding longer than OPERATORS.PASS holds is no stored password: the engine would refuse
    // the comparison instead of finding nothing.
    if (columns::CharacterCount(coded) > 82) return IdentifyResult::WrongPassword;

    Database db = shop.Attach();
    Transaction tx = db.Begin();
    const bool periodRunning = shoplogic::ReadUnfinishedTurnover(tx).has_value();
    // ORDER BY ID means that, when several operators share a password, the one with the lowest ID
    // is taken.
    const std::optional<Row> row =
        tx.QueryFirst(std::string("SELECT ") + shoplogic::OperatorRecord::Columns +
                          " FROM OPERATORS WHERE PASS = ? ORDER BY ID",
                      {coded});
    // The transaction is committed and the database detached before the result is used, so nothing
    // stays open while a window waits.
    tx.Commit();
    db.Detach();
    if (!row) return IdentifyResult::WrongPassword;

    const shoplogic::OperatorRecord found = shoplogic::OperatorRecord::FromRow(*row);
    const int number = found.id;
    const std::string& name = found.name;
    // He starts directly only at program start with no unfinished turnover; in every other case he
    // waits for the takeover confirmation.
    if (!saleWindowShown && !periodRunning) {
        op.number = number;
        op.name = name;
        op.pendingNumber = 0;
        op.pendingName.clear();
        TakeRights(found, op.access, op.rights);
        return IdentifyResult::Started;
    }
    // The working operator's fields stay as they are until ConfirmTakeover.
    op.pendingNumber = number;
    op.pendingName = name;
    TakeRights(found, op.pendingAccess, op.pendingRights);
    return IdentifyResult::Takeover;
}

TakeoverFigures ReadTakeoverFigures(Database& db, const TillSettings& till) {
    return shoplogic::ReadWholeTurnover(db, till);
}

// The context changes only after RunBooking returns. The logged cash is the figure the window
// showed, rounded to two places.
void ConfirmTakeover(Database& db, const TillSettings& till, const TakeoverFigures& shown,
                     OperatorContext& op) {
    RunBooking(db, [&](Transaction& tx) {
        AppendThroughInsertProcedure(
            tx, "OPERATOR_CHANGES",
            {{"OPERATOR_ID", op.pendingNumber},
             // The log keeps 30 of the name's 35 characters.
             {"OPERATORNAME", columns::FirstCharacters(op.pendingName, 30)},
             {"ADATE", Today()},
             {"ATIME", FormatTime(CurrentTime())},
             {"CASH", shown.Available().Rounded(2)},
             {"TILL", till.tillNumber},
             {"MAGAZIN_ID", till.shopNumber}});
    });
    op.number = op.pendingNumber;
    op.name = op.pendingName;
    op.access = op.pendingAccess;
    op.rights = op.pendingRights;
    // Reused to clear the pending fields once they have been copied.
    RefuseTakeover(op);
}

void RefuseTakeover(OperatorContext& op) {
    op.pendingNumber = 0;
    op.pendingName.clear();
    op.pendingAccess.clear();
    op.pendingRights = {};
}

} // namespace cashdesk
