-- Shop database "AD.GDB", part 5: how a booking says no.
--
-- A booking checks what it depends on (the stock a write-out takes, the cash a purchase or an
-- expense spends, a barcode a new article claims) under the locks it holds, and when a check
-- fails it raises BOOKING_REFUSED with a short reason: the statement undoes everything it did
-- and the program tells the operator why. (Made only where it is missing.)

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$EXCEPTIONS
                    WHERE RDB$EXCEPTION_NAME = 'BOOKING_REFUSED')) THEN
        EXECUTE STATEMENT 'CREATE EXCEPTION BOOKING_REFUSED ''The booking was refused''';
END^

SET TERM ; ^
