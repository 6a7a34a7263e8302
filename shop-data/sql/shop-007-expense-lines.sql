-- Shop database "AD.GDB", part 7: the delivery lines an expense paid for.
--
-- The expenses register shows, for the expense the cursor is on, the delivery lines recorded
-- against it (SUPPLY.EXPENSE_ID); without an index every move of the cursor reads all delivery
-- lines of the shop's history. (Made only where it is missing.)

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_SUPPLY_EXPENSE_ID')) THEN
        EXECUTE STATEMENT 'CREATE INDEX IX_SUPPLY_EXPENSE_ID ON SUPPLY (EXPENSE_ID)';
END^

SET TERM ; ^
