// A till that stops in the middle of a booking: it rings up the codes given, sends the
// receipt's booking statements to the database and then waits, holding everything the booking
// locked, until it is killed. "held" on standard output says it got that far.
//
//   booking-holder DATABASE CODE...

#include "ReceiptClosing.h"
#include "ReceiptEntry.h"
#include "TestShop.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

using namespace cashdesk;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: booking-holder DATABASE CODE...\n";
        return 2;
    }
    try {
        shopdata::Database db = shopdata::Database::Attach(argv[1], shoptest::TestCredentials());
        const TillSettings settings = TillSettings::Load();
        Receipt receipt;
        ReceiptEntry entry(db, settings, receipt);
        for (int i = 2; i < argc; ++i)
            entry.EnterText(argv[i]);
        OperatorContext op;
        op.number = 9;
        op.name = "Спряна каса";
        const shoplogic::PeriodBooking booking = ReceiptBooking(receipt, op, settings, false);
        shopdata::Transaction tx = db.Begin({}, std::chrono::seconds(5));
        for (const shoplogic::BookingBlock& block : booking.Blocks())
            block.Run(tx);
        std::cout << "held" << std::endl;
        for (;;)
            pause();
    } catch (const std::exception& e) {
        std::cerr << "booking-holder: " << e.what() << "\n";
        return 1;
    }
}
